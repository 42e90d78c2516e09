// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/random_source.h"

// The operating system's random source (getrandom). A network table's deck must not be
// foreseeable from the time it was dealt, so its run seeds every shuffle from here: the
// engine seeds its generator from the run's clock before each shuffle and each deal, and
// this "clock" answers with fresh random bits instead of the time.
class TRandomSource final : public TClock {
 public:
  int64_t NowSeconds() override;
};

// Fills the bytes from the operating system's source; throws std::system_error when the
// source fails (it does not on Linux once the system has booted).
void FillRandom(void* bytes, std::size_t count);

// A table's join code: length letters and digits that read unambiguously (no 0/O, 1/I/L).
std::string RandomJoinCode(std::size_t length = 6);
// A seat's token: 128 random bits as 32 lower-case hex digits.
std::string RandomToken();
