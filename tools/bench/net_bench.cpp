// SPDX-License-Identifier: GPL-3.0-or-later
// The network table on loopback: from a seat's command to every seat's new view, with all
// five seats played by guests (host and clients share this process and its event loop, so
// each figure holds both ends' work). Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "net/os_random.h"
#include "net/server_table.h"
#include "net/table_client.h"
#include "net/table_listener.h"
#include "tools/bench/scratch_folder.h"

namespace {
struct TBenchGuest {
  TTableClient Client;
  int Views = 0;
  int ToAct = -1;  // in the last view
  bool Welcomed = false;
};

// Runs the events until done() holds; a table that stops answering ends the run.
void Pump(const char* what, const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 10000) {
      std::fprintf(stderr, "the table stopped answering: %s\n", what);
      std::abort();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

void BM_CommandToEverySeatsView(benchmark::State& state) {
  TScratchFolder folder;
  std::ofstream(folder.Path() / "Tarv.ini") << "[Options]\nLang=0\nPlayers=5\nMoney=1000\nMinBet=1\nMaxBet=5\n";
  TRandom random;
  TRandomSource source;
  TRunContext run{random, source};
  TTableHostOptions options;
  options.PeopleSeats = {0, 1, 2, 3, 4};
  options.HostSeated = false;
  TServerTable table(folder.Path().string(), run, options, "BENCH1", [](const std::string&) {});
  // The guests here act far faster than people: the rate limit is not what is measured.
  TConnectionLimits limits;
  limits.MessagesPerSecond = 1e6;
  limits.Burst = 1e6;
  TTableListener listener(limits);
  listener.AddTable(table.Host());
  const uint16_t port = listener.Listen(QHostAddress::LocalHost, 0);

  std::array<std::unique_ptr<TBenchGuest>, 5> guests;
  for (auto& guest : guests) {
    guest = std::make_unique<TBenchGuest>();
    TBenchGuest* g = guest.get();
    g->Client.OnWelcome = [g](const TWelcome&) { g->Welcomed = true; };
    g->Client.OnView = [g](const TRemoteView& view) {
      ++g->Views;
      g->ToAct = view.ToAct;
    };
    g->Client.OnQuestion = [g](const TQuestionMessage&) { g->Client.Answer(false); };
    // A command the table refused (an Open too early, a bet he cannot pay): he drops instead.
    g->Client.Join({QStringLiteral("127.0.0.1"), port, "BENCH1", "Guest", 0, {}});
    Pump("welcome", [g] { return g->Welcomed; });
  }
  const TTableSession& session = table.Program().Session();
  const auto guestAt = [&](int seat) -> TBenchGuest& { return *guests[static_cast<std::size_t>(seat)]; };

  std::vector<double> latencies;
  for (auto _ : state) {
    state.PauseTiming();
    // A deal for the next command: any guest deals between deals.
    while (!session.Game().DealActive) {
      guests[0]->Client.Send(TClientCommand::Deal);
      Pump("deal", [&] { return session.Game().DealActive || session.AskedSeat() >= 0; });
      Pump("answers", [&] { return session.AskedSeat() < 0; });
    }
    int actor = -1;
    Pump("turn", [&] {
      for (int seat = 0; seat < 5; ++seat) {
        if (session.ToAct(seat)) actor = seat;
      }
      return actor >= 0;
    });
    const TCardGameTarv& game = session.Game();
    const TClientCommand command = game.Seats[static_cast<std::size_t>(actor)].Money < 50 ? TClientCommand::Drop
                                   : game.SetNumber >= 3                                  ? TClientCommand::Open
                                                                                          : TClientCommand::Play;
    // Every guest has seen the turn: nothing from before is still on its way.
    Pump("views of the turn", [&] {
      return std::all_of(guests.begin(), guests.end(), [&](const auto& guest) { return guest->ToAct == actor; });
    });
    std::array<int, 5> before{};
    for (int seat = 0; seat < 5; ++seat) before[static_cast<std::size_t>(seat)] = guestAt(seat).Views;
    state.ResumeTiming();

    QElapsedTimer timer;
    timer.start();
    guestAt(actor).Client.Send(command);
    Pump("views", [&] {
      for (int seat = 0; seat < 5; ++seat) {
        if (guestAt(seat).Views == before[static_cast<std::size_t>(seat)]) return false;
      }
      return true;
    });
    latencies.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    state.counters["median_us"] = latencies[latencies.size() / 2];
    state.counters["p99_us"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  }
  listener.RemoveTable(table.Host());
}
BENCHMARK(BM_CommandToEverySeatsView)->Unit(benchmark::kMicrosecond)->Iterations(2000);
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
