// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "engine/gamer.h"
#include "engine/pack.h"
#include "engine/random_source.h"
#include "engine/seat_view.h"
#include "engine/table_limits.h"

class TComputerPlayer;

enum GameOver : int32_t { GameOn = 0, HumanWon = 1, HumanBroke = 9 };

// The game without any display: deck, seats, ring, stakes, sets, pot, show-down
// and Svara, and the computer players' decisions.
class TCardGameTarv {
 public:
  TCardGameTarv(const TTableLimits& limits, TRunContext& run);
  ~TCardGameTarv();
  TCardGameTarv(const TCardGameTarv&) = delete;
  TCardGameTarv& operator=(const TCardGameTarv&) = delete;

  void ApplySettings(const TTableLimits& limits);
  int32_t GetBet() const { return Bet; }
  void SetBet(int32_t value) { Bet = value; }
  bool NewDeal();
  bool DoTurn();
  // The end of the game as seat 0 sees it (HumanWon, HumanBroke or GameOn).
  int32_t GameOverState() const;
  // The classic computer player decides for the seat, with the run's generator.
  void DecideComputer(TGamerTarv& seat);
  // The player decides for the seat from the seat's view: its decision, its stake (a raise
  // the stake rule refuses is not made: the seat bets the current bet) and its bluff flag.
  void DecideComputer(TGamerTarv& seat, const TComputerPlayer& player, TRandom& random);
  // What the seat may know now.
  TSeatView ViewFor(const TGamerTarv& seat) const;
  bool JoinSvara(TGamerTarv& seat);
  // Outside a Svara re-deal, only the dealer may open in the first set.
  bool MayOpen(const TGamerTarv& seat) const { return SetNumber != 1 || &seat == Dealer || SvaraDeal; }

  // Index of a seat reference into Seats, or -1 for no seat.
  int SeatIndexOf(const TGamerTarv* seat) const;
  TRunContext& Run() { return run_; }

  int32_t DeckCards = 21;
  int32_t DeckCards2 = 21;
  int32_t Bet = 0;
  int32_t StartMoney = 0;
  int32_t InitialMoney = 0;
  TGamerTarv* Opener = nullptr;
  TPack Deck;
  bool DealActive = false;
  bool SvaraDeal = false;
  bool SvaraPending = false;
  bool MarkFlag = false;
  int32_t MinBet = 0;
  int32_t MaxBet = 0;
  int32_t Pot = 0;
  int32_t SvarasPlayed = 0;
  int32_t GamesPlayed = 0;
  int32_t RingCount = 0;
  int32_t SetNumber = 0;
  int32_t SeatCount = 0;
  TGamerTarv* RingHead = nullptr;
  TGamerTarv* Dealer = nullptr;
  // The seat the saved game's references count from; always seat 0. Who plays a seat is
  // the table session's business.
  TGamerTarv* Human = nullptr;
  TGamerTarv* Current = nullptr;
  std::array<TGamerTarv, SeatSlots> Seats{};
  // The running deal's decisions; not part of a saved game.
  TDealHistory History;
  // BuildRing keeps seat 0 even when it cannot pay the minimum bet: a single person's
  // broke seat is the end of the game, told before any deal. At a table of several
  // people a broke seat 0 sits out like any other; not part of a saved game.
  bool KeepBrokeSeatZero = true;

  // Internal operations, public so that tests can drive them one by one.
  void ResetSeats();
  void ResetForDeal();
  bool DealHand(TGamerTarv& seat);
  void EndDeal();
  void BuildRing();
  void InsertAfter(TGamerTarv& seat, TGamerTarv& after);
  void RemoveFromRing(TGamerTarv& seat);
  void PlaceJoiner(TGamerTarv& seat);
  TGamerTarv* CutToWinners(TGamerTarv* opener);
  bool DealSvara();

 private:
  // Seats 0..SeatCount-1 take part; a SeatCount outside 0..SeatSlots is clamped.
  int ActiveSeats() const;
  // After BuildRing: a RingHead left out of the ring hands the deal on to the
  // next linked seat in seat order (the human is always linked).
  void PassDealToLinkedSeat();
  // The seat is reachable from RingHead.
  bool RingHolds(const TGamerTarv& seat) const;

  TRunContext& run_;
};

// The rule of MayOpen on top of DecideComputer: a computer seat's Open that the rule
// forbids becomes a Drop.
void ApplyFirstSetRule(const TCardGameTarv& game, TGamerTarv& seat);
