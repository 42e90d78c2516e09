// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/card_game.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>

#include "engine/ring_walk.h"
#include "engine/saturating.h"

// Carries a deal from shuffle to payout. NewDeal sets up deck and ring, deals three cards to each
// linked seat, collects the minimum bet and points Current at the seat after the dealer. From then
// on the caller sets the current seat's Decision and calls DoTurn, which books it but leaves
// Current where it is, so moving on is the caller's job. DoTurn calls EndDeal once one seat is
// left or somebody opens, and RingHead must already name the winner by then. A tie sets
// SvaraPending, which keeps the pot unpaid and sends the next NewDeal to DealSvara.
TCardGameTarv::TCardGameTarv(const TTableLimits& limits, TRunContext& run) : run_(run) {
  // The first game always seats the whole table; Players only arrives with ApplySettings.
  SeatCount = SeatSlots;
  MinBet = limits.MinBet;
  MaxBet = limits.MaxBet;
  StartMoney = limits.StartMoney;
  InitialMoney = limits.StartMoney;
  ResetSeats();
  BuildRing();
}

TCardGameTarv::~TCardGameTarv() = default;

void TCardGameTarv::ApplySettings(const TTableLimits& limits) {
  SeatCount = limits.Players;
  MinBet = limits.MinBet;
  MaxBet = limits.MaxBet;
  StartMoney = limits.StartMoney;
  // A new game never inherits the old game's tie and its pot.
  SvaraPending = false;
  SvaraDeal = false;
  // Needs the new SeatCount and StartMoney in place, and must precede BuildRing, which looks at
  // what each seat can pay.
  ResetSeats();
  BuildRing();
}

int TCardGameTarv::ActiveSeats() const { return std::clamp<int32_t>(SeatCount, 0, SeatSlots); }

int TCardGameTarv::SeatIndexOf(const TGamerTarv* seat) const {
  // std::less orders any two pointers, also one from outside the seats.
  const std::less<const TGamerTarv*> before;
  // The range check comes first because subtracting pointers that do not belong to the same array
  // is undefined.
  if (seat == nullptr || before(seat, Seats.data()) || !before(seat, Seats.data() + SeatSlots)) return -1;
  return static_cast<int>(seat - Seats.data());
}

void TCardGameTarv::ResetSeats() {
  const int seats = ActiveSeats();
  for (int i = 0; i < seats; ++i) {
    TGamerTarv& seat = Seats[static_cast<std::size_t>(i)];
    seat.Money = StartMoney;
    seat.Decision = DecisionBet;
    seat.Index = i;
  }
  const auto r = static_cast<uint32_t>(run_.Random.Draw());
  // The unsigned draw keeps the remainder within 0..seats-1; with no seats the head falls back to
  // seat 0 instead of dividing by zero.
  const uint32_t first = seats > 0 ? r % static_cast<uint32_t>(seats) : 0;
  RingHead = &Seats[first];
  Dealer = RingHead;
  Human = &Seats[0];
}

void TCardGameTarv::ResetForDeal() {
  Bet = MinBet;
  const int seats = ActiveSeats();
  for (int i = 0; i < seats; ++i) Seats[static_cast<std::size_t>(i)].InDeal = false;
  SetNumber = 1;
  History.Clear();
  // Must precede Shuffle, which mixes only positions 0 to Top: after five hands Top is 5, and just
  // six cards would be mixed.
  Deck.ResetDeck();
  Deck.Shuffle(run_.Random, run_.Clock);
}

bool TCardGameTarv::NewDeal() {
  // A deal that fails half way is left inactive.
  DealActive = false;
  ResetForDeal();
  // Returns before Pot is emptied below, so the tied pot survives into the re-deal.
  if (SvaraPending) return DealSvara();

  // An abandoned re-deal must not lend its rules to a normal deal.
  SvaraDeal = false;
  Pot = 0;
  BuildRing();
  PassDealToLinkedSeat();
  Dealer = RingHead;
  run_.Random.Seed(static_cast<uint64_t>(run_.Clock.NowSeconds()));

  const bool dealt = WalkRing(Dealer, [this](TGamerTarv& seat) {
    if (!DealHand(seat)) return false;
    seat.HandPoints = ScoreHand(seat.Hand);
    const auto r = static_cast<uint32_t>(run_.Random.Draw());
    if (r % 4 == 2 && seat.HandPoints < 22) seat.Bluff = true;
    seat.Pay(MinBet);
    Bet = MinBet;
    Pot = SaturatingAdd(Pot, MinBet);
    return true;
  });
  if (!dealt || Dealer->Next == nullptr) return false;

  Current = Dealer->Next;
  DealActive = true;
  return true;
}

void TCardGameTarv::PassDealToLinkedSeat() {
  const int seats = ActiveSeats();
  // BuildRing clears the links of every seat it leaves out.
  const auto linked = [&](int i) { return i < seats && Seats[static_cast<std::size_t>(i)].Prev != nullptr; };
  const int head = SeatIndexOf(RingHead);
  if (head >= 0 && linked(head)) return;
  // The search starts after the old head and wraps: with five slots and head 3 unlinked it tries
  // 4, 0, 1, 2, 3. An unknown head counts as seat 0.
  const int from = std::max(head, 0);
  for (int step = 1; step <= SeatSlots; ++step) {
    const int i = (from + step) % SeatSlots;
    if (linked(i)) {
      RingHead = &Seats[static_cast<std::size_t>(i)];
      return;
    }
  }
  RingHead = &Seats[0];
}

bool TCardGameTarv::DealHand(TGamerTarv& seat) {
  for (std::size_t slot = 0; slot < 3; ++slot) {
    const Card* card = Deck.TakeCard();
    if (card == nullptr) return false;
    seat.Hand.Cards[slot] = *card;
  }
  // Set only after the third card, so a seat whose hand the deck could not fill stays out of the
  // deal.
  seat.InDeal = true;
  return true;
}

bool TCardGameTarv::DoTurn() {
  if (Current == nullptr) return false;
  TGamerTarv& seat = *Current;
  int32_t& betsThisSet = run_.SetBetCounter;
  if (seat.Decision == DecisionBet || seat.Decision == DecisionDrop || seat.Decision == DecisionOpen) {
    // Recorded before the switch, which may raise SetNumber, so the entry carries the set in which
    // the decision was made.
    History.Add({static_cast<int8_t>(SeatIndexOf(&seat)), static_cast<int8_t>(seat.Decision),
                 static_cast<int16_t>(std::clamp<int32_t>(SetNumber, INT16_MIN, INT16_MAX)),
                 seat.Decision == DecisionDrop ? 0 : Bet});
  }

  switch (seat.Decision) {
    case DecisionBet:
      betsThisSet = SaturatingAdd(betsThisSet, 1);
      // A set ends when every seat in the ring has bet or the dealer, who acts last, has. With
      // RingCount 4 the fourth bet gives 4 > 3.
      if (int64_t{betsThisSet} > int64_t{RingCount} - 1 || Current == Dealer) {
        SetNumber = SaturatingAdd(SetNumber, 1);
        betsThisSet = 0;
      }
      seat.Pay(Bet);
      Pot = SaturatingAdd(Pot, Bet);
      return true;

    case DecisionDrop: {
      if (Current == Dealer) {
        SetNumber = SaturatingAdd(SetNumber, 1);
        betsThisSet = 0;
      }
      seat.DropOut();
      RingCount = SaturatingSub(RingCount, 1);
      TGamerTarv* next = seat.Next;
      // DropOut leaves the seat's own links intact, so its Next still leads into the ring. A seat
      // that is its own Next is the last one left and wins without a show-down.
      if (next != nullptr && next->Next == next) {
        RingHead = next;
        betsThisSet = 0;
        EndDeal();
      }
      return true;
    }

    case DecisionOpen:
      Opener = Current;
      seat.Pay(Bet);
      Pot = SaturatingAdd(Pot, Bet);
      RingHead = CutToWinners(Current);
      // A sole winner links to itself; any other ring is a tie. The flag must be set before
      // EndDeal, which would otherwise pay the whole pot to RingHead.
      if (RingHead != nullptr && RingHead->Next != RingHead) SvaraPending = true;
      betsThisSet = 0;
      EndDeal();
      return true;

    default:
      // An undecided seat, such as one with DecisionNone, pays nothing and leaves the deal
      // unchanged.
      return false;
  }
}

void TCardGameTarv::EndDeal() {
  GamesPlayed = SaturatingAdd(GamesPlayed, 1);
  DealActive = false;
  SvaraDeal = false;
  if (SvaraPending || RingHead == nullptr) return;
  // The pot stays on show until the next normal deal empties it.
  RingHead->Wins = SaturatingAdd(RingHead->Wins, 1);
  // Pot is not cleared here, so a second call for the same deal would pay it again.
  RingHead->Money = SaturatingAdd(RingHead->Money, Pot);
}

int32_t TCardGameTarv::GameOverState() const {
  // A tie, pending or being re-dealt, still owes its pot: the game goes on.
  if (SvaraDeal || SvaraPending) return GameOn;
  const TGamerTarv& human = Human != nullptr ? *Human : Seats[0];
  // Tested before the other seats, so if nobody can pay the result is HumanBroke. Holding exactly
  // MinBet is still enough to go on.
  if (!human.CanPay(MinBet)) return HumanBroke;
  const int seats = ActiveSeats();
  for (int i = 1; i < seats; ++i) {
    if (Seats[static_cast<std::size_t>(i)].CanPay(MinBet)) return GameOn;
  }
  return HumanWon;
}

bool TCardGameTarv::RingHolds(const TGamerTarv& seat) const {
  bool found = false;
  WalkRing(RingHead, [&](const TGamerTarv& s) {
    found = found || &s == &seat;
    return !found;
  });
  return found;
}
