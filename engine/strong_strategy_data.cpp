// Written by tarv-strong-trainer; do not edit.
#include "engine/strong_strategy.h"

const std::array<uint8_t, HandCount> StrongUpperHalf = {};

const std::span<const TStrongEntry> StrongPolicy;
