// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/history_words.h"

#include <ctime>

namespace {
std::string Signed(int64_t value) { return value > 0 ? '+' + std::to_string(value) : std::to_string(value); }

std::string EndingWord(TDealEnding ending, const THistoryTexts& texts) {
  // The words start at NewGame, which has index 0. The subtraction is unsigned, so an ending
  // numbered below NewGame wraps to a huge index, fails the bound check and gives an empty text
  // instead of a read outside the array.
  const auto given = static_cast<std::size_t>(ending) - static_cast<std::size_t>(TDealEnding::NewGame);
  return given < texts.Endings.size() ? std::string(texts.Endings[given]) : std::string();
}

std::string SeatName(const TDealRecord& deal, int seat) {
  // A seat outside the record, such as -1, gives an empty name and is never used as an index.
  if (seat < 0 || seat >= RecordSeats) return {};
  return deal.Seats[static_cast<std::size_t>(seat)].Name;
}

std::string DecisionLine(const TDealRecord& deal, const TDecisionRecord& step, const THistoryTexts& texts) {
  const std::string name = SeatName(deal, step.Seat) + ' ';
  switch (step.Kind) {
    case TDecisionKind::Bet:
      return name + std::string(texts.Bets) + ' ' + std::to_string(step.Amount);
    case TDecisionKind::Drop:
      return name + std::string(texts.Drops);
    case TDecisionKind::Open:
      return name + std::string(texts.Opens) + ' ' + std::to_string(step.Amount);
    case TDecisionKind::JoinSvara:
      return name + std::string(texts.Joins) + ' ' + std::to_string(step.Amount);
  }
  // Reached only by a kind outside the four cases; the line is then just the name and its blank.
  return name;
}
}  // namespace

std::string PlayedAtText(int64_t secondsSince1970) {
  const auto time = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  // localtime_r returns null when the year does not fit std::tm; the text is then empty.
  if (localtime_r(&time, &local) == nullptr) return {};
  char text[32];
  // strftime returns the length without the closing zero, or 0 when the buffer is too small, which
  // makes the text empty. A four-digit year takes 19 of the 32 characters.
  const std::size_t size = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return {text, size};
}

std::string OutcomeText(const THistoryRow& row, const THistoryTexts& texts) {
  switch (row.Ending) {
    case TDealEnding::Won:
      return row.Winner;
    case TDealEnding::Svara:
      return std::string(texts.SvaraWord);
    default:
      return EndingWord(row.Ending, texts);
  }
}

std::string GainText(const THistoryRow& row) { return row.HumanGain ? Signed(*row.HumanGain) : std::string(); }

std::vector<std::string> DealCourse(const TDealRecord& deal, const THistoryTexts& texts) {
  std::vector<std::string> lines;
  if (deal.Resumed) lines.emplace_back(texts.Resumed);
  if (deal.SvaraDeal) lines.emplace_back(texts.SvaraDeal);
  if (deal.Dealer >= 0) lines.push_back(SeatName(deal, deal.Dealer) + ' ' + std::string(texts.Dealer));
  for (const TDecisionRecord& step : deal.Course) lines.push_back(DecisionLine(deal, step, texts));
  for (int seat = 0; seat < RecordSeats; ++seat) {
    const TSeatRecord& record = deal.Seats[static_cast<std::size_t>(seat)];
    if (record.Shown)
      lines.push_back(record.Name + ": " + std::to_string(record.Points) + ' ' + std::string(texts.Points));
  }
  // Every ending adds exactly one last line, an empty one when EndingWord has no word for it.
  switch (deal.Ending) {
    case TDealEnding::Won:
      lines.push_back(SeatName(deal, deal.Winner) + ' ' + std::string(texts.Wins) + ' ' + std::to_string(deal.Pot));
      break;
    case TDealEnding::Svara: {
      std::string tie(texts.Ties);
      for (int seat = 0; seat < RecordSeats; ++seat) {
        // Bit n stands for seat n: a SvaraSeats of 5 (binary 101) names seats 0 and 2.
        if ((deal.SvaraSeats & (1u << seat)) != 0) tie += ' ' + SeatName(deal, seat);
      }
      lines.push_back(tie);
      break;
    }
    default:
      lines.push_back(EndingWord(deal.Ending, texts));
      break;
  }
  return lines;
}
