// SPDX-License-Identifier: GPL-3.0-or-later
// tarv-strong-trainer: computes the strong computer player's tables and writes them as
// the source engine/strong_strategy_data.cpp; progress goes to standard error.
//   tarv-strong-trainer [--pots P] [--seed S] > engine/strong_strategy_data.cpp
#include <charconv>
#include <iostream>
#include <string_view>

#include "tools/strong_trainer.h"

int main(int argc, char** argv) {
  TTrainingOptions options;
  constexpr std::string_view Usage = "usage: tarv-strong-trainer [--pots P] [--seed S]\n";
  if (argc % 2 == 0) {
    std::cerr << Usage;
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const std::string_view text = argv[i + 1];
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
      std::cerr << "tarv-strong-trainer: bad value " << text << '\n';
      return 2;
    }
    if (flag == "--pots") {
      options.Pots = value;
    } else if (flag == "--seed") {
      options.Seed = static_cast<uint64_t>(value);
    } else {
      std::cerr << Usage;
      return 2;
    }
  }
  const auto upperHalf = ComputeUpperHalf();
  const auto policy = TrainStrategy(upperHalf, options, std::clog);
  WriteStrategySource(std::cout, upperHalf, policy, options);
  return 0;
}
