// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gamer.h"
#include "engine/players.h"
#include "engine/random_source.h"
#include "engine/saturating.h"

namespace {

// A beginner: judges a hand by its points alone, whoever is still in; plays nearly every
// hand and hangs on to junk, shows a great hand by raising at once, opens a good one at the
// first chance instead of letting the others pay, and is scared off by a raise.
class TEasyPlayer final : public TComputerPlayer {
 public:
  TChoice Decide(const TSeatView& view, TRandom& random) const override {
    TChoice choice{DecisionBet, view.Bet, view.Bluff};
    const int32_t points = view.HandPoints;
    const auto coin = static_cast<uint32_t>(random.Draw());
    if (view.Money < view.Bet || (view.Bet > view.MinBet && points < 30 && coin % 3 == 0)) {
      choice.Decision = DecisionDrop;
    } else if (const int32_t raised = SaturatingAdd(view.Bet, view.MinBet);
               points >= 30 && view.SetNumber == 1 && view.MayStake(raised)) {
      choice.Stake = raised;
    } else if (points >= 22 && view.MayOpen) {
      choice.Decision = DecisionOpen;
    } else if (points <= 11 && view.SetNumber > 1 && coin % 2 == 0) {
      choice.Decision = DecisionDrop;
    }
    return choice;
  }
};

}  // namespace

const TComputerPlayer& EasyPlayer() {
  static const TEasyPlayer player;
  return player;
}
