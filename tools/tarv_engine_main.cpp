// tarv-engine: the game engine without a window.
//   tarv-engine [--seed S]                 reads commands from stdin, one reply line each
//   tarv-engine --simulate GAMES [--seed S] [--players P] [--minbet M] [--maxbet X] [--money Y]
//               [--history FILE]
// With --seed the clock starts at S and advances a second per read, so a run repeats exactly.
// --history records every simulated deal in FILE, the game's deal history file.
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/random_source.h"
#include "tools/console_session.h"
#include "tools/parse_number.h"
#include "tools/simulation.h"

namespace {

struct Options {
  std::optional<int64_t> Simulate;
  std::optional<int64_t> Seed;
  SimulationOptions Simulation;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view text = argv[++i];
    const auto number = [&](int64_t lo, int64_t hi) { return ParseNumber(text, lo, hi); };
    std::optional<int64_t> value;
    if (flag == "--simulate") {
      options.Simulate = value = number(0, INT64_MAX);
    } else if (flag == "--seed") {
      options.Seed = value = number(INT64_MIN, INT64_MAX);
    } else if (flag == "--players") {
      if ((value = number(2, 5))) options.Simulation.Players = static_cast<int32_t>(*value);
    } else if (flag == "--minbet") {
      if ((value = number(1, INT32_MAX))) options.Simulation.MinBet = static_cast<int32_t>(*value);
    } else if (flag == "--maxbet") {
      if ((value = number(1, INT32_MAX))) options.Simulation.MaxBet = static_cast<int32_t>(*value);
    } else if (flag == "--money") {
      if ((value = number(1, INT32_MAX))) options.Simulation.StartMoney = static_cast<int32_t>(*value);
    } else if (flag == "--history") {
      options.Simulation.HistoryFile = text;
      if (!text.empty()) value = 0;
    }
    if (!value) return std::nullopt;
  }
  return options;
}

int RunConsole(const Options& options) {
  std::unique_ptr<TClock> clock;
  if (options.Seed) {
    clock = std::make_unique<TSteppingClock>(*options.Seed);
  } else {
    clock = std::make_unique<TSystemClock>();
  }
  TRandom random(static_cast<uint64_t>(clock->NowSeconds()));
  TRunContext run{random, *clock};
  TConsoleSession session(run);
  for (std::string line; std::getline(std::cin, line);) {
    if (const auto reply = session.Execute(line)) std::cout << *reply << '\n' << std::flush;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: tarv-engine [--seed S]\n"
                 "       tarv-engine --simulate GAMES [--seed S] [--players P] [--minbet M] [--maxbet X] "
                 "[--money Y] [--history FILE]\n";
    return 2;
  }
  if (!options->Simulate) return RunConsole(*options);

  SimulationOptions simulation = options->Simulation;
  simulation.Games = *options->Simulate;
  simulation.Seed = options->Seed.value_or(TSystemClock().NowSeconds());
  const SimulationSummary summary = RunSimulation(simulation);
  PrintSummary(std::cout, summary);
  if (summary.HistoryFailed) {
    std::cerr << "tarv-engine: the deals could not all be recorded in " << simulation.HistoryFile << '\n';
    return 1;
  }
  return 0;
}
