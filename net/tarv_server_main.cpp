// SPDX-License-Identifier: GPL-3.0-or-later
// tarv-server: network tables without a window, for an always-on machine.
#include <sys/signalfd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "net/os_random.h"
#include "net/server_table.h"
#include "net/table_listener.h"

namespace {
// The seats a number of guests take: 1 to 4 first, seat 0 only for a fifth.
std::vector<int> PeopleSeats(int count) {
  // The cut is by iterator with no check here, so count must be 0 to 5. main holds
  // --seats-for-people to 1..5: 2 gives {1, 2}, and 5 takes the whole list, seat 0 included.
  const std::vector<int> order{1, 2, 3, 4, 0};
  return {order.begin(), order.begin() + count};
}

// An XDG_STATE_HOME that is unset, empty or relative is passed over for ~/.local/state, since a
// relative one would depend on the directory the server was started from. With /var/state the
// result is /var/state/tarv-server.
QString DefaultFolder() {
  const QString state = qEnvironmentVariable("XDG_STATE_HOME");
  const QString base = state.startsWith('/') ? state : QDir::homePath() + QStringLiteral("/.local/state");
  return base + QStringLiteral("/tarv-server");
}

void Log(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// A number option within its range, or the program ends with the reason.
int Number(const QCommandLineParser& parser, const QString& name, int low, int high) {
  bool ok = false;
  // toInt clears ok for text that is no whole number or does not fit an int. For --port, "abc"
  // stops at ok, while 70000 converts and then fails the range.
  const int value = parser.value(name).toInt(&ok);
  if (!ok || value < low || value > high) {
    Log("tarv-server: --" + name.toStdString() + " takes a number from " + std::to_string(low) + " to " +
        std::to_string(high));
    // std::exit does not destroy main's locals. That costs nothing here, as main reads its numbers
    // before it makes any table.
    std::exit(2);
  }
  return value;
}

// SIGTERM (systemd's stop) and SIGINT end the event loop, so that every table keeps its
// unfinished game and its history is written; they are read as events, not handled.
int StopSignals() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  // Blocking must go with the descriptor: an unblocked SIGTERM would still take its default action
  // and kill the process, while a blocked one stays pending and makes the descriptor readable.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  return signalfd(-1, &stop, SFD_CLOEXEC | SFD_NONBLOCK);
}
}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts, so that every thread leaves the signals to the descriptor.
  const int stopSignals = StopSignals();
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tarv-server"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Hosts Tarv's network tables without a window."));
  parser.addHelpOption();
  parser.addOptions({
      {QStringLiteral("port"), QStringLiteral("The port of the page and of play (default 7345)."), QStringLiteral("N"),
       QStringLiteral("7345")},
      {QStringLiteral("listen"), QStringLiteral("The address to listen on (default: every address)."),
       QStringLiteral("ADDRESS"), QString()},
      {QStringLiteral("tables"), QStringLiteral("How many tables (default 1)."), QStringLiteral("N"),
       QStringLiteral("1")},
      {QStringLiteral("seats-for-people"), QStringLiteral("Seats each table keeps for people, 1 to 5 (default 4)."),
       QStringLiteral("N"), QStringLiteral("4")},
      {QStringLiteral("turn-time"), QStringLiteral("Seconds a person has for a turn (default 60)."),
       QStringLiteral("S"), QStringLiteral("60")},
      {QStringLiteral("folder"),
       QStringLiteral("Where each table keeps its settings and history (default $XDG_STATE_HOME/tarv-server)."),
       QStringLiteral("DIR"), DefaultFolder()},
  });
  // On --help or an unknown option this ends the program itself, so the lines below see only
  // options that parsed.
  parser.process(app);
  // 0 is allowed and lets the system pick a free port; the line logged after Listen names the port
  // really taken.
  const int port = Number(parser, QStringLiteral("port"), 0, 65535);
  const int tables = Number(parser, QStringLiteral("tables"), 1, 1000);
  const int people = Number(parser, QStringLiteral("seats-for-people"), 1, 5);
  const int turnTime = Number(parser, QStringLiteral("turn-time"), 10, 3600);
  const QString folder = parser.value(QStringLiteral("folder"));
  QHostAddress address = QHostAddress::Any;
  // setAddress takes a literal IP address and looks up no host names. Without --listen the address
  // stays Any.
  if (parser.isSet(QStringLiteral("listen")) && !address.setAddress(parser.value(QStringLiteral("listen")))) {
    Log("tarv-server: --listen takes an address");
    return 2;
  }

  // Locals are destroyed in reverse order, so the tables in running go first, and the contexts,
  // generators, listener and random source declared before them outlive them.
  TRandomSource randomSource;
  TTableListener listener;
  listener.Log = [](const std::string& line) { Log("listener: " + line); };
  // Each table its own generator; every shuffle of every table seeded from the system.
  std::deque<TRandom> randoms;
  // Adding at the end of a deque leaves references to its elements valid, so the context handed to
  // an earlier table stays where it is while later ones are added; a growing vector could move it.
  std::deque<TRunContext> runs;
  std::vector<std::unique_ptr<TServerTable>> running;
  for (int i = 1; i <= tables; ++i) {
    const QString tableFolder = folder + QStringLiteral("/table-") + QString::number(i);
    if (!QDir().mkpath(tableFolder)) {
      Log("tarv-server: cannot make the folder " + tableFolder.toStdString());
      return 1;
    }
    // Set on every start, also for a folder that already existed: only the owner may list, enter
    // or change it.
    QFile::setPermissions(tableFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TTableHostOptions options;
    options.PeopleSeats = PeopleSeats(people);
    options.HostSeated = false;
    options.TurnTime = std::chrono::seconds(turnTime);
    const std::string name = "table " + std::to_string(i);
    const std::string code = RandomJoinCode();
    TRunContext& run = runs.emplace_back(TRunContext{randoms.emplace_back(), randomSource});
    running.push_back(std::make_unique<TServerTable>(tableFolder.toStdString(), run, options, code,
                                                     [name](const std::string& line) { Log(name + ": " + line); }));
    // The listener keeps this host's address. The table is held by unique_ptr, so it stays put
    // when running grows.
    listener.AddTable(running.back()->Host());
    Log(name + ": join code " + code + ", folder " + tableFolder.toStdString());
  }
  // The tables are registered before the port opens, so the first hello can already find its
  // table. The cast loses nothing, as port was held to 0..65535.
  const uint16_t listening = listener.Listen(address, static_cast<uint16_t>(port));
  if (listening == 0) {
    Log("tarv-server: cannot listen on port " + std::to_string(port));
    return 1;
  }
  Log("tarv-server: listening on port " + std::to_string(listening));
  QSocketNotifier stop(stopSignals, QSocketNotifier::Read);
  // The event loop calls this as an ordinary function, so it may log and quit freely, which a real
  // signal handler may not.
  QObject::connect(&stop, &QSocketNotifier::activated, &app, [] {
    Log("tarv-server: stopping");
    QCoreApplication::quit();
  });
  const int status = QCoreApplication::exec();
  // The listener's destructor calls Close on each table it still knows, and running is destroyed
  // before the listener; without this loop it would follow pointers to tables already gone.
  for (const auto& table : running) listener.RemoveTable(table->Host());
  return status;
}
