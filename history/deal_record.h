// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/card.h"

// One game as the history keeps it: the settings in force and who played the human's seat.
// Serial tells the games of one run apart; the file gives each its own number.
struct TGameRecord {
  int64_t Serial = 0;
  int64_t StartedAt = 0;  // seconds since 1970, UTC
  int32_t Players = 0;
  int32_t StartMoney = 0;
  int32_t MinBet = 0;
  int32_t MaxBet = 0;
};

// How a deal ended: with a winner, in a tie, or given up (and why).
enum class TDealEnding : uint8_t { Won, Svara, NewGame, Options, Load, Exit, TurnFailed };

struct TSeatRecord {
  std::string Name;     // UTF-8, as the table showed it
  bool Seated = false;  // plays in this game
  bool Dealt = false;   // had cards in this deal
  int32_t MoneyBefore = 0;
  int32_t MoneyAfter = 0;
  std::array<Card, 3> Cards{};
  int32_t Points = 0;  // of the hand, whether shown or not
  bool Shown = false;  // still in when a seat opened: its hand went to the show-down

  int32_t Gain() const { return MoneyAfter - MoneyBefore; }
};

enum class TDecisionKind : uint8_t { Bet, Drop, Open, JoinSvara };

struct TDecisionRecord {
  int8_t Seat = 0;
  TDecisionKind Kind = TDecisionKind::Bet;
  int32_t Amount = 0;  // what the seat paid into the pot

  friend bool operator==(const TDecisionRecord&, const TDecisionRecord&) = default;
};

inline constexpr int RecordSeats = 5;

// One deal from its cards to its end. Money before is what each seat had before it paid
// its stake (or, before a Svara re-deal, before the human bought into it).
struct TDealRecord {
  TGameRecord Game;
  int64_t PlayedAt = 0;  // when it ended, seconds since 1970, UTC
  std::array<TSeatRecord, RecordSeats> Seats{};
  std::vector<TDecisionRecord> Course;
  int32_t Pot = 0;
  int8_t Dealer = -1;
  bool SvaraDeal = false;    // a Svara re-deal
  bool HumanJoined = false;  // the human bought into this re-deal
  bool Resumed = false;      // dealt before a saved game was loaded: its start is not known
  TDealEnding Ending = TDealEnding::Won;
  int8_t Winner = -1;
  uint8_t SvaraSeats = 0;  // bit i: seat i tied

  bool Ended() const { return Ending == TDealEnding::Won || Ending == TDealEnding::Svara; }
};

// Where finished deals go: the history file, or a test's list.
class TDealSink {
 public:
  virtual ~TDealSink() = default;
  virtual void RecordDeal(const TDealRecord& deal) = 0;
  // state: HumanWon or HumanBroke.
  virtual void RecordGameOver(const TGameRecord& game, const std::string& human, int32_t state) = 0;
};
