// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/console_session.h"

#include <array>
#include <cstdint>
#include <limits>

#include "engine/card_game.h"
#include "settings/controller_image.h"
#include "settings/game_settings.h"
#include "settings/ini_file.h"
#include "settings/saved_game.h"
#include "settings/settings_file.h"
#include "texts/languages.h"
#include "tools/parse_number.h"

namespace {

// The carriage return is among them, so lines with Windows endings read the same.
constexpr std::string_view Blanks = " \t\r\n\v\f";

const std::string Ok = "ok";
const std::string WrongArguments = "error: wrong arguments";
const std::string NoCurrentSeat = "error: no current seat";

// Returns a view into the same characters, so it is valid only as long as they are. Text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(Blanks);
  return text.substr(first, last - first + 1);
}

// The range is checked on the wider number first, so the cast loses nothing; a value outside int32
// is refused, not wrapped.
std::optional<int32_t> ParseInt32(std::string_view text) {
  const auto value = ParseNumber(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

// Accepts 0 to SeatSlots - 1, so the result can index Seats directly.
std::optional<int> ParseSeat(std::string_view text) {
  const auto value = ParseNumber(text, 0, SeatSlots - 1);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

// The table commands and the game made by create are given the same run context.
TConsoleSession::TConsoleSession(TRunContext& run) : run_(run), table_(run) {}

// Defined here, where card_game.h is included, because deleting the game held by game_ needs its
// complete type.
TConsoleSession::~TConsoleSession() = default;

// Runs one line of input. A blank line or one starting with # returns no value, meaning no reply
// at all; any other line gets a reply, be it a result or an error text.
std::optional<std::string> TConsoleSession::Execute(std::string_view text) {
  text = Trim(text);
  if (text.empty() || text.front() == '#') return std::nullopt;

  Line line;
  // find_first_of returns npos when no blank follows, and min turns that into the end of the text.
  const auto wordEnd = std::min(text.find_first_of(Blanks), text.size());
  const std::string_view name = text.substr(0, wordEnd);
  // Rest keeps the blanks inside it while Args is split at them. For "save my game" Rest is "my
  // game", so file names may hold spaces, and Args has two entries.
  line.Rest = Trim(text.substr(wordEnd));
  // Each pass takes one word and then trims, so several blanks in a row make no empty arguments.
  for (std::string_view rest = line.Rest; !rest.empty(); rest = Trim(rest)) {
    const auto end = std::min(rest.find_first_of(Blanks), rest.size());
    line.Args.push_back(rest.substr(0, end));
    rest = rest.substr(end);
  }

  struct Command {
    std::string_view Name;
    bool NeedsGame;
    // A command that sets this must set NeedsGame too, because the check of Current goes through
    // game_.
    bool NeedsCurrent;
    std::string (TConsoleSession::*Run)(const Line&);
  };
  static constexpr std::array<Command, 18> Commands = {{
      {"create", false, false, &TConsoleSession::Create},
      {"rng", false, false, &TConsoleSession::Rng},
      {"apply", true, false, &TConsoleSession::Apply},
      {"deal", true, false, &TConsoleSession::Deal},
      {"decide", true, true, &TConsoleSession::Decide},
      {"decision", true, false, &TConsoleSession::SetDecision},
      {"setbet", true, false, &TConsoleSession::SetBet},
      {"turn", true, true, &TConsoleSession::Turn},
      {"next", true, true, &TConsoleSession::Next},
      {"join", true, false, &TConsoleSession::Join},
      {"over", true, false, &TConsoleSession::Over},
      {"image", true, false, &TConsoleSession::Image},
      {"save", true, false, &TConsoleSession::Save},
      {"load", true, false, &TConsoleSession::Load},
      {"ini", true, false, &TConsoleSession::Ini},
      {"table", false, false, &TConsoleSession::Table},
      {"answer", false, false, &TConsoleSession::Answer},
      {"press", false, false, &TConsoleSession::Press},
  }};

  // Looked at before the table of commands, whose names hold no @. "press@2 x" is split into press
  // and 2, and its arguments stay in line.
  if (const auto at = name.find('@'); at != std::string_view::npos) {
    return BySeat(name.substr(0, at), name.substr(at + 1), line);
  }
  for (const Command& command : Commands) {
    if (command.Name != name) continue;
    // Both needs are checked before the handler runs, so handlers use game_ and Current without
    // testing them, and a missing game is reported before wrong arguments.
    if (command.NeedsGame && !game_) return "error: no game, create one first";
    if (command.NeedsCurrent && game_->Current == nullptr) return NoCurrentSeat;
    return (this->*command.Run)(line);
  }
  return "error: unknown command";
}

// Takes the minimum bet, the maximum bet and the money, in that order: "create 1 5 100" starts
// with 100. The old game is replaced only after all three have been read, so a bad line leaves it
// as it was.
std::string TConsoleSession::Create(const Line& line) {
  if (line.Args.size() != 3) return WrongArguments;
  const auto minBet = ParseInt32(line.Args[0]);
  const auto maxBet = ParseInt32(line.Args[1]);
  const auto money = ParseInt32(line.Args[2]);
  if (!minBet || !maxBet || !money) return WrongArguments;
  game_ =
      std::make_unique<TCardGameTarv>(TTableLimits{.StartMoney = *money, .MinBet = *minBet, .MaxBet = *maxBet}, run_);
  return Ok;
}

// Changes the settings of the present game instead of making a new one. The number of players
// comes first and must be from 2 to SeatSlots; the other three follow in the order create uses.
std::string TConsoleSession::Apply(const Line& line) {
  if (line.Args.size() != 4) return WrongArguments;
  const auto players = ParseNumber(line.Args[0], 2, SeatSlots);
  const auto minBet = ParseInt32(line.Args[1]);
  const auto maxBet = ParseInt32(line.Args[2]);
  const auto money = ParseInt32(line.Args[3]);
  if (!players || !minBet || !maxBet || !money) return WrongArguments;
  game_->ApplySettings(
      {.Players = static_cast<int32_t>(*players), .StartMoney = *money, .MinBet = *minBet, .MaxBet = *maxBet});
  return Ok;
}

// Scripts the values for the random source in the order given. It needs no game, so numbers can be
// laid down before create.
std::string TConsoleSession::Rng(const Line& line) {
  if (line.Args.empty()) return WrongArguments;
  std::vector<int32_t> values;
  for (const std::string_view arg : line.Args) {
    const auto value = ParseNumber(arg, 0, TRandom::MaxValue);
    if (!value) return WrongArguments;
    values.push_back(static_cast<int32_t>(*value));
  }
  // A second loop, so that one bad value refuses the whole line and none of it is scripted.
  for (const int32_t value : values) run_.Random.Script(value);
  return Ok;
}

std::string TConsoleSession::Deal(const Line& line) {
  if (!line.Args.empty()) return WrongArguments;
  return Bool(game_->NewDeal());
}

// Replies with the code of the decision now stored in the current seat. The turn itself is not
// played here; that is left to the turn command.
std::string TConsoleSession::Decide(const Line& line) {
  if (!line.Args.empty()) return WrongArguments;
  game_->DecideComputer(*game_->Current);
  return std::to_string(game_->Current->Decision);
}

// Writes the code straight into the seat, whether or not it is the current one, so a script can
// set what a player decides.
std::string TConsoleSession::SetDecision(const Line& line) {
  if (line.Args.size() != 2) return WrongArguments;
  const auto seat = ParseSeat(line.Args[0]);
  const auto code = ParseInt32(line.Args[1]);
  if (!seat || !code) return WrongArguments;
  game_->Seats[static_cast<std::size_t>(*seat)].Decision = *code;
  return Ok;
}

std::string TConsoleSession::SetBet(const Line& line) {
  if (line.Args.size() != 1) return WrongArguments;
  const auto value = ParseInt32(line.Args[0]);
  if (!value) return WrongArguments;
  game_->SetBet(*value);
  return Ok;
}

std::string TConsoleSession::Turn(const Line& line) {
  if (!line.Args.empty()) return WrongArguments;
  return Bool(game_->DoTurn());
}

// Moves Current one step along the ring without playing a turn.
std::string TConsoleSession::Next(const Line& line) {
  if (!line.Args.empty()) return WrongArguments;
  game_->Current = game_->Current->Next;
  return Ok;
}

std::string TConsoleSession::Join(const Line& line) {
  if (line.Args.size() != 1) return WrongArguments;
  const auto seat = ParseSeat(line.Args[0]);
  if (!seat) return WrongArguments;
  TGamerTarv& joiner = game_->Seats[static_cast<std::size_t>(*seat)];
  // A seat already in the ring gets an error of its own, so "false" is left for what JoinSvara
  // itself turns down.
  if (joiner.IsLinked()) return "error: seat is in the ring";
  return Bool(game_->JoinSvara(joiner));
}

std::string TConsoleSession::Over(const Line& line) {
  if (!line.Args.empty()) return WrongArguments;
  return std::to_string(game_->GameOverState());
}

// The controller image as one line of lower-case hex, two digits a byte with the high half first:
// 31 becomes 1f.
std::string TConsoleSession::Image(const Line& line) {
  if (!line.Args.empty()) return WrongArguments;
  static constexpr std::string_view Digits = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : EncodeControllerImage(*game_)) {
    hex += Digits[byte >> 4];
    hex += Digits[byte & 0x0f];
  }
  return hex;
}

// The whole rest of the line is the file name. The console has no window, so a default ViewBlock
// is written with the game.
std::string TConsoleSession::Save(const Line& line) {
  if (line.Rest.empty()) return WrongArguments;
  return Bool(WriteSaveFile(std::string(line.Rest), *game_, ViewBlock{}) == TSaveWriteResult::Written);
}

// Reads into the present game, which is why one must exist first. The view block read with it is
// dropped, and a failure replies "false" followed by the reason.
std::string TConsoleSession::Load(const Line& line) {
  if (line.Rest.empty()) return WrongArguments;
  ViewBlock view;
  const TLoadResult result = ReadSaveFile(std::string(line.Rest), *game_, view);
  if (result == TLoadResult::Loaded) return "true";
  return "false " + std::string(LoadResultText(result));
}

// Reads the settings file as the program starts up.
std::string TConsoleSession::Ini(const Line& line) {
  // All that is read goes into locals, so the present game keeps its settings.
  if (line.Rest.empty()) return WrongArguments;
  TIniFile file{std::string(line.Rest)};
  GameSettings settings;
  TTextTable texts;
  const TNameTable* defaultNames = nullptr;
  LoadStartupSettings(file, settings, texts, defaultNames);

  // Five numbers parted by spaces, then each name after a bar, as in "2 1 5 100 0|A|B". The bar
  // keeps names with spaces in them whole.
  std::string reply = std::to_string(settings.Players) + ' ' + std::to_string(settings.MinBet) + ' ' +
                      std::to_string(settings.MaxBet) + ' ' + std::to_string(settings.StartMoney) + ' ' +
                      std::to_string(settings.Lang);
  for (const std::string& name : settings.Names) reply += '|' + name;
  return reply;
}

std::string TConsoleSession::Table(const Line& line) { return table_.Table(line.Args); }

// The plain form speaks for seat 0, the same as answer@0.
std::string TConsoleSession::Answer(const Line& line) { return table_.Answer(0, line.Args); }

std::string TConsoleSession::Press(const Line& line) { return PressFor(0, line); }

// Shared by press and press@S. Without arguments an empty command is handed on, and the table
// gives the reply.
std::string TConsoleSession::PressFor(int seat, const Line& line) {
  const std::string_view command = line.Args.empty() ? std::string_view() : line.Args[0];
  // Rest starts with the command word, so cutting off its length leaves the text behind it with
  // its inner blanks kept.
  return table_.Press(seat, command, Trim(line.Rest.substr(command.size())));
}

// press@S, answer@S and view@S: the table's commands for the person in seat S.
std::string TConsoleSession::BySeat(std::string_view name, std::string_view seatText, const Line& line) {
  // The seat is parsed first but judged after the name, so an unknown command with a bad seat is
  // reported as an unknown command.
  const std::optional<int> seat = ParseSeat(seatText);
  if (name != "press" && name != "answer" && name != "view") return "error: unknown command";
  if (!seat) return "error: wrong seat";
  if (name == "press") return PressFor(*seat, line);
  if (name == "answer") return table_.Answer(*seat, line.Args);
  // view takes no arguments and exists only in this form, with a seat.
  if (!line.Args.empty()) return WrongArguments;
  return table_.ViewOf(*seat);
}
