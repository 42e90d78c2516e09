// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>

#include "engine/random_source.h"

// Whole seconds since the system clock's epoch; the cast truncates any fraction toward zero.
int64_t TSystemClock::NowSeconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}
