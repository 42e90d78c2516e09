// SPDX-License-Identifier: GPL-3.0-or-later
// tarv-net-load [TABLES] [SECONDS]: the table server's load, in one process: TABLES tables
// (100 by default) of five guests each, every guest a client on loopback that deals between
// deals and plays its turns at once. Prints the deals a second, the processor time and the
// memory per table (the hosts' alone, then with their clients), the 99th percentile from a
// command to the sender's next view, and how many messages were refused.
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "net/os_random.h"
#include "net/server_table.h"
#include "net/table_client.h"
#include "net/table_listener.h"
#include "tools/bench/scratch_folder.h"

namespace {
// Finds the VmRSS line of Linux's /proc/self/status. stol skips the blanks before the number and
// stops at the unit behind it. Without the file or the line the result is 0.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// User and system time of the whole process, all its threads together. Only the difference of two
// readings tells what a stretch of the run cost.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The order of the members matters. Run is built from Random, so Random stands before it, and
// Server, which is given Run, stands last and so is destroyed first.
struct TTable {
  TRandom Random;
  TRunContext Run{Random, *Source};
  std::unique_ptr<TServerTable> Server;
  // Run's initializer dereferences this, so it must be set before the first TTable is made.
  static inline TRandomSource* Source = nullptr;
};

// A guest that plays at once: Play, and Open from the third set; Drop when short of money
// or refused.
struct TBot {
  TTableClient Client;
  // Points into the host's own session, which lives in the same process: the bot reads money and
  // set number there.
  const TTableSession* Session = nullptr;
  QElapsedTimer Sent;
  // True from a command sent by Act until the next view, so one command gives one latency at most,
  // however many views follow it.
  bool Waiting = false;
  std::vector<double>* Latencies = nullptr;
  int* Refused = nullptr;

  // The clock starts before Send, so the cost of sending counts too. Commands sent straight
  // through Client (the Drop after a box, the Deal) don't start it.
  void Act(TClientCommand command) {
    Sent.start();
    Waiting = true;
    Client.Send(command);
  }
  // Call it once Session, Latencies and Refused are set and before Client.Join. The callbacks keep
  // this, so the bot must not move in memory afterwards.
  void Start() {
    Client.OnView = [this](const TRemoteView& view) {
      if (Waiting) {
        Latencies->push_back(static_cast<double>(Sent.nsecsElapsed()) / 1e3);
        Waiting = false;
      }
      // Other views only end a measurement. Acting on each view that names this seat could send a
      // second command for the same turn.
      if (view.Change != TTableChange::HumanTurn || view.ChangeSeat != -1 || view.ToAct != view.Seat) return;
      const TCardGameTarv& game = Session->Game();
      // With 49 left it drops in any set; with 50 it plays in set 2 and opens in set 3.
      Act(game.Seats[static_cast<std::size_t>(view.Seat)].Money < 50 ? TClientCommand::Drop
          : game.SetNumber >= 3                                      ? TClientCommand::Open
                                                                     : TClientCommand::Play);
    };
    // A question left open would also hold up the dealer timer, which deals only while no seat is
    // asked.
    Client.OnQuestion = [this](const TQuestionMessage&) { Client.Answer(false); };
    // The Drop goes out only while this seat is still to act in a running deal, so a box at
    // another time sends no stray command.
    Client.OnBox = [this](const TBox&) {
      if (Client.View().DealRunning && Client.View().ToAct == Client.Seat()) Client.Send(TClientCommand::Drop);
    };
    Client.OnRefused = [this](const TRefused&) { ++*Refused; };
  }
};
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // atoi gives 0 for text that is no number, which max turns into 1 table.
  const int tables = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  // Each guest's connection has both its ends in this process: 100 tables of five guests need 1000
  // descriptors for the connections alone. So the soft limit is raised to the hard one.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  TScratchFolder folder;
  TRandomSource source;
  TTable::Source = &source;
  TTableListener listener;
  int deals = 0;
  const long before = ResidentKiB();
  std::vector<std::unique_ptr<TTable>> running;
  for (int i = 0; i < tables; ++i) {
    // A folder for each table, as each server starts on its own Tarv.ini. The temporary stream
    // closes at the end of its statement, so the file is complete before the server is made.
    const auto place = folder.Path() / ("table-" + std::to_string(i));
    std::filesystem::create_directory(place);
    std::ofstream(place / "Tarv.ini") << "[Options]\nLang=0\nPlayers=5\nMoney=1000\nMinBet=1\nMaxBet=5\n";
    TTableHostOptions options;
    options.PeopleSeats = {0, 1, 2, 3, 4};
    options.HostSeated = false;
    // Held by pointer, so the table stays in place when the vector grows: its server was given
    // Run, and bots will point into its session.
    auto& table = running.emplace_back(std::make_unique<TTable>());
    // The same text as in the bots' Join below: table 3 is LOAD3 in both places.
    table->Server = std::make_unique<TServerTable>(place.string(), table->Run, options, "LOAD" + std::to_string(i),
                                                   [&deals](const std::string& line) {
                                                     // Deals are counted from the host's log lines, so
                                                     // each is counted once and not once per guest.
                                                     if (line.rfind("deal ended", 0) == 0) ++deals;
                                                   });
    listener.AddTable(table->Server->Host());
  }
  // Port 0 lets the system pick a free one; the bots join at the port returned.
  const uint16_t port = listener.Listen(QHostAddress::LocalHost, 0);
  // Read before the first client exists, so the difference from before is the hosts' memory alone.
  const long hosts = ResidentKiB();

  std::vector<double> latencies;
  int refused = 0;
  std::vector<std::unique_ptr<TBot>> bots;
  for (int i = 0; i < tables; ++i) {
    for (int seat = 0; seat < 5; ++seat) {
      auto& bot = bots.emplace_back(std::make_unique<TBot>());
      bot->Session = &running[static_cast<std::size_t>(i)]->Server->Program().Session();
      bot->Latencies = &latencies;
      bot->Refused = &refused;
      bot->Start();
      bot->Client.Join({QStringLiteral("127.0.0.1"), port, "LOAD" + std::to_string(i), "Bot", 0, {}});
    }
  }
  // Between deals one guest of each table deals.
  QTimer dealer;
  QObject::connect(&dealer, &QTimer::timeout, &app, [&] {
    // Bots were added five to a table in table order, so 0, 5, 10 are the first guests of tables
    // 0, 1, 2.
    for (std::size_t i = 0; i < bots.size(); i += 5) {
      TBot& bot = *bots[i];
      // Both the host's session and the guest's own view must show no deal, as the view lags
      // behind the host.
      if (bot.Client.Seated() && !bot.Session->Game().DealActive && bot.Session->AskedSeat() < 0 &&
          !bot.Client.View().DealRunning) {
        bot.Client.Send(TClientCommand::Deal);
      }
    }
  });
  // A finished deal waits up to 200 ms for the next, which holds a table to about 5 deals a second
  // whatever the processor could do.
  dealer.start(200);
  // The clients connect and take their seats before the clock starts.
  QTimer::singleShot(3000, &app, [&] {
    // Drops what was counted while the guests were connecting. The play itself goes on without a
    // break.
    deals = 0;
    latencies.clear();
    const double cpu = ProcessorSeconds();
    QElapsedTimer wall;
    wall.start();
    // cpu and wall are copied because this outer function has returned long before the inner one
    // runs. The rest are main's locals, alive until exec returns.
    QTimer::singleShot(seconds * 1000, &app, [&, cpu, wall] {
      const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
      const double used = ProcessorSeconds() - cpu;
      std::sort(latencies.begin(), latencies.end());
      // With 200 samples, at(0.5) takes index 100 of the sorted list. The min keeps a q close to 1
      // inside it.
      const auto at = [&](double q) {
        return latencies.empty()
                   ? 0.0
                   : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(latencies.size() * q))];
      };
      std::printf("tables %d, guests %zu, %.1f s\n", tables, bots.size(), elapsed);
      std::printf("deals a second: %.1f (%.2f a table)\n", deals / elapsed, deals / elapsed / tables);
      std::printf("processor: %.1f%% of one core in all, %.3f%% a table (hosts and clients together)\n",
                  100 * used / elapsed, 100 * used / elapsed / tables);
      std::printf("memory a table: %.0f KiB the host alone, %.0f KiB with its five clients\n",
                  static_cast<double>(hosts - before) / tables, static_cast<double>(ResidentKiB() - before) / tables);
      std::printf("command to the sender's next view: median %.0f us, p99 %.0f us (%zu commands)\n", at(0.5), at(0.99),
                  latencies.size());
      std::printf("refused: %d\n", refused);
      QCoreApplication::quit();
    });
  });
  QCoreApplication::exec();
  // The bots go first, as they point into the tables' sessions. The tables then leave the
  // listener, which was declared earlier and so outlives them.
  bots.clear();
  for (auto& table : running) listener.RemoveTable(table->Server->Host());
  return 0;
}
