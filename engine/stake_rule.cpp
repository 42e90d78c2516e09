// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/stake_rule.h"

#include <algorithm>

TRaiseCheck CheckRaise(int32_t stake, int32_t minBet, int32_t maxBet, int32_t money) {
  // The maximum is tested before the step.
  if (stake >= maxBet) return TRaiseCheck::AtMaxBet;
  if (int64_t{stake} + minBet > money) return TRaiseCheck::CannotPay;
  return TRaiseCheck::Allowed;
}

bool StakeAllowed(int32_t stake, int32_t bet, int32_t minBet, int32_t maxBet, int32_t money) {
  if (stake == bet) return true;
  if (stake < bet || minBet <= 0 || (int64_t{stake} - bet) % minBet != 0) return false;
  // Both limits only tighten as the stake rises: when the last step is allowed, so was
  // every step before it.
  return CheckRaise(static_cast<int32_t>(int64_t{stake} - minBet), minBet, maxBet, money) == TRaiseCheck::Allowed;
}

int32_t HighestStake(int32_t bet, int32_t minBet, int32_t maxBet, int32_t money) {
  if (minBet <= 0 || bet >= maxBet) return bet;
  // Steps while the stake is below the maximum, and while the seat can pay the next one.
  const int64_t belowMax = (int64_t{maxBet} - bet + minBet - 1) / minBet;
  const int64_t payable = money >= bet ? (int64_t{money} - bet) / minBet : 0;
  return static_cast<int32_t>(bet + std::min(belowMax, payable) * minBet);
}
