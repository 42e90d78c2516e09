// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/options_check.h"

#include "game/words.h"
#include "settings/ini_file.h"
#include "texts/options_texts.h"

namespace {
// The characters of a UTF-8 text, each as its own text, joined by blanks.
std::string SpacedCharacters(const std::string& text) {
  std::string spaced;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, and a blank before one would split it. The
    // bytes 61 C3 A9 get one blank, before C3, and so stay two whole characters.
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u;
    if (!continuation && i > 0) spaced += ' ';
    spaced += text[i];
  }
  return spaced;
}

// Puts the name for "%1" and the characters for "%2", in one pass, so that a name
// holding "%2" stays as written.
std::string FillIn(std::string_view pattern, const std::string& first, const std::string& second) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A "%" at the end of the pattern, or before anything but 1 or 2, is copied as it stands.
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      text += pattern[i + 1] == '1' ? first : second;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}
}  // namespace

std::string OptionRange(TSettingLimit limit, const std::string& dash) {
  return '(' + std::to_string(limit.Low) + dash + std::to_string(limit.High) + ')';
}

TCheckedOptions CheckOptions(TOptionValues typed, const GameSettings& last, const TWords& words) {
  TCheckedOptions checked{typed, {}, false, false, false};
  // The checks read and write through this reference, so each one sees what the earlier ones
  // replaced. The single ranges come first, so that the pairs are compared only after out-of-range
  // values are gone.
  TOptionValues& v = checked.Values;
  const auto tell = [&](const std::string& text) { checked.Messages.push_back(words.Addressed(text)); };
  const std::string blank = " ";
  const auto text = [&words](TTextId id) { return words.Text(id); };

  if (!MoneyLimit.Holds(v.Money)) {
    tell(text(TTextId::Money) + OptionRange(MoneyLimit, " - "));
    v.Money = last.StartMoney;
    checked.MoneyReplaced = true;
  }
  if (!MaxBetLimit.Holds(v.MaxBet)) {
    tell(text(TTextId::MaxBet) + blank + OptionRange(MaxBetLimit, "-"));
    v.MaxBet = last.MaxBet;
    checked.MaxBetReplaced = true;
  }
  if (!MinBetLimit.Holds(v.MinBet)) {
    tell(text(TTextId::MinBet) + blank + OptionRange(MinBetLimit, "-"));
    v.MinBet = last.MinBet;
    checked.MinBetReplaced = true;
  }
  // Both bets go back together, because one alone could clash again: with 8 and 4 typed as minimum
  // and maximum, and 2 and 6 applied last, restoring only the maximum would leave 8 above 6.
  if (v.MinBet > v.MaxBet) {
    tell(text(TTextId::MaxBet) + blank + text(TTextId::CantBeLowerThen) + blank + text(TTextId::MinBet));
    v.MaxBet = last.MaxBet;
    v.MinBet = last.MinBet;
    checked.MaxBetReplaced = checked.MinBetReplaced = true;
  }
  // The money stays as typed and only the minimum bet goes back. With money 6, a typed minimum of
  // 8 and a last one of 7, the result still does not fit, which Playable reports to the caller.
  if (v.MinBet > v.Money) {
    tell(text(TTextId::Money) + blank + text(TTextId::CantBeLowerThen) + blank + text(TTextId::MinBet));
    v.MinBet = last.MinBet;
    checked.MinBetReplaced = true;
  }
  return checked;
}

bool Playable(const TOptionValues& values) { return values.MinBet <= values.MaxBet && values.MinBet <= values.Money; }

TCheckedNames CheckNames(const std::array<std::string, 5>& typed, const GameSettings& last, const TIniFile& file,
                         const TWords& words) {
  TCheckedNames checked{typed, {}, {}};
  const std::string_view pattern = OptionsTextsFor(last.Lang).NameCannotBeKept;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // An empty result means that the file can hold the name, which then stays as typed.
    const std::string unkept = file.CharactersItCannotHold(typed[i]);
    if (unkept.empty()) continue;
    // The message quotes the typed name, not the one that takes its place.
    checked.Messages.push_back(words.Addressed(FillIn(pattern, typed[i], SpacedCharacters(unkept))));
    checked.Names[i] = last.Names[i];
    checked.Replaced[i] = true;
  }
  return checked;
}
