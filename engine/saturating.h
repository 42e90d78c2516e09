// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

// Amounts loaded from a saved game may sit at the limits of int32; sums saturate
// there instead of overflowing. In play they never come near.
inline int32_t SaturateToInt32(int64_t value) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < lo ? lo : (value > hi ? hi : value));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateToInt32(int64_t{a} + int64_t{b}); }

inline int32_t SaturatingSub(int32_t a, int32_t b) { return SaturateToInt32(int64_t{a} - int64_t{b}); }
