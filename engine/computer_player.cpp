#include <optional>

#include "engine/card_game.h"

namespace {

// What each hand is worth to the computer player before the betting, by its points.
std::optional<int64_t> BaseConfidence(int32_t handPoints) {
  switch (handPoints) {
    case 10: return -20;
    case 11: return -10;
    case 20: return 5;
    case 21: return 20;
    case 22: return 30;
    case 30: return 40;
    case 31: return 45;
    case 32: return 50;
    case 33: return 60;
    case 44: return 70;
    case 55: return 80;
    case 66: return 100;
    case 77: return 120;
    default: return std::nullopt;
  }
}

// The more seats still play, the less a hand is worth once the betting has gone round.
int64_t CrowdPenalty(int32_t ringCount) {
  switch (ringCount) {
    case 3: return 3;
    case 4: return 8;
    case 5: return 13;
    default: return 0;
  }
}

int64_t RaisePenalty(int64_t bet, int64_t minBet) {
  if (bet <= minBet) return 0;
  struct Step {
    int64_t times;
    int64_t penalty;
  };
  static constexpr Step steps[] = {{2, 20}, {3, 24}, {4, 27}, {5, 30}, {6, 33},
                                   {7, 37}, {8, 40}, {9, 42}, {10, 44}};
  for (const Step& step : steps) {
    if (bet == step.times * minBet) return step.penalty;
  }
  return bet > 10 * minBet ? 46 : 0;
}

}  // namespace

void TCardGameTarv::DecideComputer(TGamerTarv& seat) {
  if (SetNumber > 1 && static_cast<uint32_t>(Run().Random.Draw()) % 2 == 0) seat.Bluff = false;
  if (SetNumber > 3) seat.Bluff = false;

  const std::optional<int64_t> base = BaseConfidence(seat.HandPoints);
  if (!base) {
    seat.Decision = DecisionNone;
    return;
  }
  const int64_t bet = Bet;
  const int64_t minBet = MinBet;
  const int64_t money = seat.Money;
  const int32_t points = seat.HandPoints;

  int64_t c = *base;
  if (SetNumber > 1) c -= CrowdPenalty(RingCount);
  c += 10 - 10 * int64_t{SetNumber};
  if (seat.Bluff) c += bet == minBet ? 35 : (bet == 2 * minBet ? 20 : 15);
  c -= RaisePenalty(bet, minBet);

  const auto openTest = [&] {
    if (points <= 11 && !SvaraDeal) return DecisionDrop;
    if (money < bet) return DecisionDrop;
    return DecisionOpen;
  };

  if (money < bet) {
    seat.Decision = DecisionDrop;
  } else if (c >= 0) {
    if (money >= 2 * bet || (SetNumber == 1 && &seat != Dealer)) {
      seat.Decision = DecisionBet;
    } else {
      seat.Decision = openTest();
    }
  } else {
    const bool weak = points <= 20 || (points == 21 && bet >= 4 * minBet);
    seat.Decision = weak && (!SvaraDeal || points == 10) ? DecisionDrop : openTest();
  }
}

void ApplyFirstSetRule(const TCardGameTarv& game, TGamerTarv& seat) {
  if (seat.Decision == DecisionOpen && !game.MayOpen(seat)) {
    seat.Decision = DecisionDrop;
  }
}
