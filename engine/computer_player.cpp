// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/computer_player.h"

#include <algorithm>
#include <cstddef>

#include "engine/card_game.h"
#include "engine/players.h"
#include "engine/stake_rule.h"

// Connects the computer players to the game. DecideComputer gives a player a TSeatView instead of
// the game itself, then writes the answer into the seat and, for a raise, into Bet.
// ApplyFirstSetRule has to run after that and before DoTurn books the decision.
const TComputerPlayer& ComputerPlayer(TPlayerKind kind) {
  switch (kind) {
    case TPlayerKind::Easy:
      return EasyPlayer();
    case TPlayerKind::Strong:
      return StrongPlayer();
    case TPlayerKind::Tight:
      return TightPlayer();
    case TPlayerKind::Classic:
      break;
  }
  // Classic leaves the switch to land here, so a value outside the enum also gets a player.
  return ClassicPlayer();
}

TSeatView TCardGameTarv::ViewFor(const TGamerTarv& seat) const {
  TSeatView view;
  view.Seat = SeatIndexOf(&seat);
  std::copy_n(seat.Hand.Cards.begin(), view.Hand.size(), view.Hand.begin());
  view.HandPoints = seat.HandPoints;
  view.Money = seat.Money;
  view.Bluff = seat.Bluff;

  view.Players = ActiveSeats();
  view.Dealer = SeatIndexOf(Dealer);
  view.Bet = Bet;
  view.MinBet = MinBet;
  view.MaxBet = MaxBet;
  view.Pot = Pot;
  view.SetNumber = SetNumber;
  view.RingCount = RingCount;
  view.SvaraDeal = SvaraDeal;
  view.MayOpen = MayOpen(seat);
  for (int i = 0; i < view.Players; ++i) {
    const TGamerTarv& other = Seats[static_cast<std::size_t>(i)];
    // Of the other seats only presence and money are passed on, never their cards, points or bluff
    // flags.
    view.Seats[static_cast<std::size_t>(i)] = {other.InDeal, other.Money};
    // Counts the viewing seat too, so ShowdownChances subtracts it to get the opponents.
    if (other.InDeal) ++view.SeatsIn;
  }
  view.History = History;
  return view;
}

void TCardGameTarv::DecideComputer(TGamerTarv& seat) { DecideComputer(seat, ClassicPlayer(), run_.Random); }

void TCardGameTarv::DecideComputer(TGamerTarv& seat, const TComputerPlayer& player, TRandom& random) {
  const TChoice choice = player.Decide(ViewFor(seat), random);
  seat.Decision = choice.Decision;
  seat.Bluff = choice.Bluff;
  // A raise sets the bet that this seat and the seats after it pay, as the human's does.
  if (choice.Decision == DecisionBet && StakeAllowed(choice.Stake, Bet, MinBet, MaxBet, seat.Money)) {
    // DoTurn charges Bet, not the choice's stake, so the raise has to be stored here first.
    Bet = choice.Stake;
  }
}

void ApplyFirstSetRule(const TCardGameTarv& game, TGamerTarv& seat) {
  // The classic player does not read MayOpen: in set 1, 22 points against ten times the minimum
  // bet give 30 - 44 = -14, and it opens if it can pay, dealer or not.
  if (seat.Decision == DecisionOpen && !game.MayOpen(seat)) {
    seat.Decision = DecisionDrop;
  }
}
