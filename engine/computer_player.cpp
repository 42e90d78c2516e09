#include <array>
#include <climits>
#include <cstddef>
#include <optional>

#include "engine/card_game.h"

namespace {

// What each hand is worth to the computer player before the betting, by its points.
struct HandConfidence {
  int32_t points;
  int8_t confidence;
};
constexpr HandConfidence Confidences[] = {
    {10, -20}, {11, -10}, {20, 5}, {21, 20}, {22, 30}, {30, 40}, {31, 45},
    {32, 50},  {33, 60},  {44, 70}, {55, 80}, {66, 100}, {77, 120},
};
constexpr int8_t NoHand = INT8_MIN;

// Looked up by the points rather than switched on: the points of the seat to act are
// as good as random, and the jump table of a switch mispredicted most turns.
constexpr auto ConfidenceByPoints = [] {
  std::array<int8_t, 78> byPoints{};
  byPoints.fill(NoHand);
  for (const HandConfidence& hand : Confidences) byPoints[static_cast<std::size_t>(hand.points)] = hand.confidence;
  return byPoints;
}();

std::optional<int64_t> BaseConfidence(int32_t handPoints) {
  if (handPoints < 0 || static_cast<std::size_t>(handPoints) >= ConfidenceByPoints.size()) return std::nullopt;
  const int8_t confidence = ConfidenceByPoints[static_cast<std::size_t>(handPoints)];
  if (confidence == NoHand) return std::nullopt;
  return confidence;
}

// The more seats still play, the less a hand is worth once the betting has gone round.
int64_t CrowdPenalty(int32_t ringCount) {
  // By the seats in the ring, 0 to 5.
  constexpr std::array<int64_t, 6> penalties{0, 0, 0, 3, 8, 13};
  return ringCount >= 0 && ringCount <= 5 ? penalties[static_cast<std::size_t>(ringCount)] : 0;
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
  if (SetNumber > 1) {
    // An even draw ends a bluff. The draw is made whether or not the seat bluffs, and
    // no branch depends on it: it is a coin toss.
    const bool even = static_cast<uint32_t>(Run().Random.Draw()) % 2 == 0;
    seat.Bluff = seat.Bluff && !even;
  }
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
