// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How far a stake may rise, one rule for the human's + and a computer seat's raise: the
// stake rises from the current bet by the minimum bet, one step at a time. A step is
// allowed while the stake is below the maximum bet (so a stake may pass the maximum by
// less than a minimum bet) and the seat can pay the raised stake.
enum class TRaiseCheck { Allowed, AtMaxBet, CannotPay };

TRaiseCheck CheckRaise(int32_t stake, int32_t minBet, int32_t maxBet, int32_t money);

// The current bet itself, or the current bet raised by whole minimum bets with every step
// allowed by CheckRaise.
bool StakeAllowed(int32_t stake, int32_t bet, int32_t minBet, int32_t maxBet, int32_t money);

// The highest stake StakeAllowed allows: the current bet when no step is allowed.
int32_t HighestStake(int32_t bet, int32_t minBet, int32_t maxBet, int32_t money);
