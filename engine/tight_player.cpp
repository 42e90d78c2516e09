// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gamer.h"
#include "engine/players.h"

// A fixed reference: drops any hand below 21 points, opens at the first chance it may,
// otherwise pays the bet. It never raises.
TChoice TightChoice(const TSeatView& view) {
  TChoice choice{DecisionDrop, view.Bet, view.Bluff};
  if (view.HandPoints < 21 || view.Money < view.Bet) return choice;
  choice.Decision = view.MayOpen ? DecisionOpen : DecisionBet;
  return choice;
}

namespace {

class TTightPlayer final : public TComputerPlayer {
 public:
  TChoice Decide(const TSeatView& view, TRandom&) const override { return TightChoice(view); }
};

}  // namespace

const TComputerPlayer& TightPlayer() {
  static const TTightPlayer player;
  return player;
}
