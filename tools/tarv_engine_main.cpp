// SPDX-License-Identifier: GPL-3.0-or-later
// tarv-engine: the game engine without a window.
//   tarv-engine [--seed S]                 reads commands from stdin, one reply line each
//   tarv-engine --simulate GAMES [--seed S] [--players P] [--minbet M] [--maxbet X] [--money Y]
//               [--history FILE]
//   tarv-engine --tournament A B [--players N] [--pots M] [--seed S]
//   tarv-engine --exploit PLAYER [--players N] [--pots M] [--seed S]
// With --seed the clock starts at S and advances a second per read, so a run repeats exactly.
// --history records every simulated deal in FILE, the game's deal history file.
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/computer_player.h"
#include "engine/random_source.h"
#include "tools/console_session.h"
#include "tools/exploit.h"
#include "tools/parse_number.h"
#include "tools/simulation.h"
#include "tools/tournament.h"

namespace {

// Turns the command line into one of four runs: the command console, a simulation, a tournament or
// a search for the rule that beats a player. ParseOptions checks everything before any run starts,
// and main then picks the run, with help first and the console when no other run was asked for.
// Each run copies its own options and overwrites only what the command line gave, so the defaults
// stay with the code that uses them. The exit status is 2 for a bad command line and 1 for failed
// tournament pots or an incomplete history.
constexpr std::string_view Usage =
    "usage: tarv-engine [--seed S]\n"
    "       tarv-engine --simulate GAMES [--seed S] [--players P] [--minbet M] [--maxbet X] [--money Y]\n"
    "                   [--history FILE]\n"
    "       tarv-engine --tournament A B [--players N] [--pots M] [--seed S]\n"
    "       tarv-engine --exploit PLAYER [--players N] [--pots M] [--seed S]\n"
    "\n"
    "Without --simulate, --tournament or --exploit, reads engine commands from standard input.\n"
    "--simulate plays whole games with every seat deciding as the classic computer player;\n"
    "  --history FILE records every deal in FILE, a deal history file of the game.\n"
    "--tournament plays A and B (each easy, classic, strong or tight) in seat 0 against N-1\n"
    "  seats of B on the same deals, at the options' default bets and money; defaults:\n"
    "  N 5, M 1000000 pots, S 1. Prints each one's mean result per pot in minimum bets, the\n"
    "  paired difference A - B with its 99% interval, and the pots played per second (A's\n"
    "  and B's together).\n"
    "--exploit searches simple fixed rules (thresholds on points or on showdown chances to play,\n"
    "  to pay a raise, to raise and to open) for the one that wins most in PLAYER's seat against\n"
    "  N-1 seats of PLAYER, each paired with PLAYER itself on the same cards; the search plays\n"
    "  M/20 pots a rule; the other computer players challenge too; the best challenger then\n"
    "  plays M fresh pots. Prints\n"
    "  worst case: D [LO, HI] (99%) by RULE\n"
    "  D: that challenger's paired difference against PLAYER in minimum bets per pot. At two\n"
    "  seats also a responder that learns against PLAYER over the strong player's states by\n"
    "  regret minimisation (M pots), then plays M fresh pots:\n"
    "  learned best response in the abstraction: D [LO, HI] (99%)\n";

// The optional fields keep "not given" apart from a given value, which lets each run fall back on
// its own defaults. Simulate, Tournament and Exploit also select the run, so at most one of them
// may be set.
struct Options {
  std::optional<int64_t> Simulate;
  std::optional<int64_t> Seed;
  std::optional<int64_t> Players;
  std::optional<int64_t> Pots;
  std::optional<TTournamentOptions> Tournament;
  std::optional<TPlayerKind> Exploit;
  // Takes the bets, the money and the history file directly; main fills in the games, the seed and
  // the players.
  TSimulationOptions Simulation;
  bool Help = false;
};

// Reads the arguments as a flag followed by its value and gives nullopt at the first one it can't
// accept. A flag given twice keeps the later value.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Help takes no value, so it is handled before the check for one. The arguments after it are
    // still parsed, and a bad one there is refused as usual.
    if (flag == "--help") {
      options.Help = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view text = argv[++i];
    const auto number = [&](int64_t lo, int64_t hi) { return ParseNumber(text, lo, hi); };
    // Set only when the flag is known and its text is valid, so an unknown flag falls through the
    // chain and is refused at the end. Flags without a number store 0 just to mark success.
    std::optional<int64_t> value;
    if (flag == "--simulate") {
      options.Simulate = value = number(0, INT64_MAX);
    } else if (flag == "--tournament") {
      // This flag takes two values, so a second argument is checked for and consumed. With
      // "--tournament strong classic", text is "strong" and the next argument is "classic".
      if (i + 1 >= argc) return std::nullopt;
      const auto a = PlayerNamed(text);
      const auto b = PlayerNamed(argv[++i]);
      if (!a || !b) return std::nullopt;
      options.Tournament = TTournamentOptions{*a, *b};
      value = 0;
    } else if (flag == "--exploit") {
      options.Exploit = PlayerNamed(text);
      if (options.Exploit) value = 0;
    } else if (flag == "--seed") {
      options.Seed = value = number(INT64_MIN, INT64_MAX);
    } else if (flag == "--players") {
      options.Players = value = number(2, 5);
    } else if (flag == "--pots") {
      options.Pots = value = number(1, INT64_MAX);
    } else if (flag == "--minbet") {
      // The assignment inside the condition keeps value for the final check, while a bad number
      // leaves the default bet alone. The upper bound makes the narrowing cast lossless.
      if ((value = number(1, INT32_MAX))) options.Simulation.MinBet = static_cast<int32_t>(*value);
    } else if (flag == "--maxbet") {
      if ((value = number(1, INT32_MAX))) options.Simulation.MaxBet = static_cast<int32_t>(*value);
    } else if (flag == "--money") {
      if ((value = number(1, INT32_MAX))) options.Simulation.StartMoney = static_cast<int32_t>(*value);
    } else if (flag == "--history") {
      options.Simulation.HistoryFile = text;
      // An empty name would mean "record nothing" to RunSimulation, so it is refused instead of
      // silently dropping the history.
      if (!text.empty()) value = 0;
    }
    if (!value) return std::nullopt;
  }
  // Each run has its own options.
  if (int{options.Simulate.has_value()} + int{options.Tournament.has_value()} + int{options.Exploit.has_value()} > 1) {
    // For example "--simulate 10 --exploit easy" sums to 1 + 0 + 1 = 2 and is refused.
    return std::nullopt;
  }
  if (options.Pots && !options.Tournament && !options.Exploit) return std::nullopt;
  if (!options.Simulation.HistoryFile.empty() && !options.Simulate) return std::nullopt;
  return options;
}

// Answers commands until the input ends. With a seed, the clock, the random source and the
// players' seed all derive from it, so the same input gives the same replies.
int RunConsole(const Options& options) {
  std::unique_ptr<TClock> clock;
  if (options.Seed) {
    clock = std::make_unique<TSteppingClock>(*options.Seed);
  } else {
    clock = std::make_unique<TSystemClock>();
  }
  // This read also advances a stepping clock, so it must stay the first one for a seeded run to
  // repeat.
  TRandom random(static_cast<uint64_t>(clock->NowSeconds()));
  TRunContext run{random, *clock};
  if (options.Seed) run.PlayerSeed = static_cast<uint64_t>(*options.Seed);
  TConsoleSession session(run);
  for (std::string line; std::getline(std::cin, line);) {
    // A command may have no reply, and then nothing is printed. The flush lets a program driving
    // the engine through a pipe see each reply before it sends the next command.
    if (const auto reply = session.Execute(line)) std::cout << *reply << '\n' << std::flush;
  }
  return 0;
}

int RunTournament(const Options& options) {
  TTournamentOptions tournament = *options.Tournament;
  // ParseOptions has limited the number to 2 to 5, so the cast loses nothing.
  if (options.Players) tournament.Players = static_cast<int32_t>(*options.Players);
  if (options.Pots) tournament.Pots = *options.Pots;
  if (options.Seed) tournament.Seed = *options.Seed;
  const TTournamentResult result = RunTournament(tournament);
  // One failed pot is enough to withhold the whole result.
  if (result.FailedPots > 0) {
    std::cerr << "tarv-engine: " << result.FailedPots << " pots failed\n";
    return 1;
  }
  PrintTournament(std::cout, tournament, result);
  return 0;
}

int RunExploit(const Options& options) {
  TExploitOptions exploit;
  if (options.Players) exploit.Players = static_cast<int32_t>(*options.Players);
  if (options.Pots) exploit.Pots = *options.Pots;
  if (options.Seed) exploit.Seed = *options.Seed;
  TExploitResult result = FindWorstCase(ComputerPlayer(*options.Exploit), exploit);
  // The learned responder is run only at two seats; at larger tables Response keeps its initial
  // value.
  if (exploit.Players == 2) result.Response = LearnedResponse(ComputerPlayer(*options.Exploit), exploit);
  // Unlike in a tournament, failed pots only give a warning here: the result is still printed and
  // the status stays 0.
  if (result.Final.FailedPots > 0) std::cerr << "tarv-engine: " << result.Final.FailedPots << " pots failed\n";
  PrintWorstCase(std::cout, result);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << Usage;
    return 2;
  }
  if (options->Help) {
    std::cout << Usage;
    return 0;
  }
  if (options->Tournament) return RunTournament(*options);
  if (options->Exploit) return RunExploit(*options);
  if (!options->Simulate) return RunConsole(*options);

  TSimulationOptions simulation = options->Simulation;
  simulation.Games = *options->Simulate;
  // Without a seed the current time is used, so two such runs normally differ.
  simulation.Seed = options->Seed.value_or(TSystemClock().NowSeconds());
  if (options->Players) simulation.Players = static_cast<int32_t>(*options->Players);
  const TSimulationSummary summary = RunSimulation(simulation);
  PrintSummary(std::cout, summary);
  // The summary is printed first because play goes on when the history can't be written; only the
  // exit status reports the loss.
  if (summary.HistoryFailed) {
    std::cerr << "tarv-engine: the deals could not all be recorded in " << simulation.HistoryFile << '\n';
    return 1;
  }
  return 0;
}
