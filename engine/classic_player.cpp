// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>

#include "engine/gamer.h"
#include "engine/players.h"
#include "engine/random_source.h"

namespace {

// What each hand is worth to the classic player before the betting, by its points.
std::optional<int64_t> BaseConfidence(int32_t handPoints) {
  switch (handPoints) {
    case 10:
      return -20;
    case 11:
      return -10;
    case 20:
      return 5;
    case 21:
      return 20;
    case 22:
      return 30;
    case 30:
      return 40;
    case 31:
      return 45;
    case 32:
      return 50;
    case 33:
      return 60;
    case 44:
      return 70;
    case 55:
      return 80;
    case 66:
      return 100;
    case 77:
      return 120;
    default:
      return std::nullopt;
  }
}

// The more seats still play, the less a hand is worth once the betting has gone round.
int64_t CrowdPenalty(int32_t ringCount) {
  switch (ringCount) {
    case 3:
      return 3;
    case 4:
      return 8;
    case 5:
      return 13;
    default:
      return 0;
  }
}

int64_t RaisePenalty(int64_t bet, int64_t minBet) {
  if (bet <= minBet) return 0;
  struct Step {
    int64_t times;
    int64_t penalty;
  };
  static constexpr Step steps[] = {{2, 20}, {3, 24}, {4, 27}, {5, 30}, {6, 33}, {7, 37}, {8, 40}, {9, 42}, {10, 44}};
  for (const Step& step : steps) {
    if (bet == step.times * minBet) return step.penalty;
  }
  return bet > 10 * minBet ? 46 : 0;
}

// The game's own rule: confidence from the hand's points, corrected for the seats still
// in, the set, a bluff and a raised bet; it never raises.
class TClassicPlayer final : public TComputerPlayer {
 public:
  TChoice Decide(const TSeatView& view, TRandom& random) const override {
    TChoice choice{DecisionNone, view.Bet, view.Bluff};
    if (view.SetNumber > 1 && static_cast<uint32_t>(random.Draw()) % 2 == 0) choice.Bluff = false;
    if (view.SetNumber > 3) choice.Bluff = false;

    const std::optional<int64_t> base = BaseConfidence(view.HandPoints);
    if (!base) return choice;
    const int64_t bet = view.Bet;
    const int64_t minBet = view.MinBet;
    const int64_t money = view.Money;
    const int32_t points = view.HandPoints;

    int64_t c = *base;
    if (view.SetNumber > 1) c -= CrowdPenalty(view.RingCount);
    c += 10 - 10 * int64_t{view.SetNumber};
    if (choice.Bluff) {
      if (bet == minBet) {
        c += 35;
      } else if (bet == 2 * minBet) {
        c += 20;
      } else {
        c += 15;
      }
    }
    c -= RaisePenalty(bet, minBet);

    const auto openTest = [&] {
      if (points <= 11 && !view.SvaraDeal) return DecisionDrop;
      if (money < bet) return DecisionDrop;
      return DecisionOpen;
    };

    if (money < bet) {
      choice.Decision = DecisionDrop;
    } else if (c >= 0) {
      if (money >= 2 * bet || (view.SetNumber == 1 && !view.IsDealer())) {
        choice.Decision = DecisionBet;
      } else {
        choice.Decision = openTest();
      }
    } else {
      const bool weak = points <= 20 || (points == 21 && bet >= 4 * minBet);
      choice.Decision = weak && (!view.SvaraDeal || points == 10) ? DecisionDrop : openTest();
    }
    return choice;
  }
};

}  // namespace

const TComputerPlayer& ClassicPlayer() {
  static const TClassicPlayer player;
  return player;
}
