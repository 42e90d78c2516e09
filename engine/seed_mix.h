// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// splitmix64's finaliser: neighbouring inputs give unrelated outputs.
constexpr uint64_t MixSeed(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The seed of item n of a run: a run's seed and the item's number mixed, so that the items of
// two runs with different seeds share no seed however near the seeds are (a plain sum would
// give seed S's item n + k to seed S + k's item n).
constexpr uint64_t MixSeeds(uint64_t seed, uint64_t n) { return MixSeed(MixSeed(seed) + n); }
