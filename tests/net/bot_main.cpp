// SPDX-License-Identifier: GPL-3.0-or-later
// tarv-test-bot: a guest for the tests of a table across processes. It joins a table, plays
// its seat by a fixed policy (Play, Drop, Open, + and -, answers Yes and No in turn), checks
// every view for a card its seat may not see, and ends after the deals asked for.
//   tarv-test-bot PORT CODE NAME LANGUAGE DEALS [--rejoin-after K] [--sleep-turn K]
// --rejoin-after K: after the K-th deal it drops its connection and comes back by its token;
// --sleep-turn K: it lets its K-th turn run out. Exit status 0 when all went as it should.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "net/table_client.h"
#include "tests/net/foreign_cards.h"

namespace {
int Fail(const std::string& why) {
  std::fprintf(stderr, "bot: %s\n", why.c_str());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 6)
    return Fail("usage: tarv-test-bot PORT CODE NAME LANGUAGE DEALS [--rejoin-after K] [--sleep-turn K]");
  const auto option = [&](const char* name) {
    const qsizetype at = args.indexOf(QString::fromLatin1(name));
    return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : -1;
  };
  const int deals = args[5].toInt();
  const int rejoinAfter = option("--rejoin-after");
  const int sleepTurn = option("--sleep-turn");
  const std::string name = args[3].toStdString();

  TTableClient client;
  int dealsSeen = 0, turns = 0, questions = 0, yes = 0, countdowns = 0, boxes = 0;
  bool rejoined = false, failed = false, quitting = false;
  // A refused command or a No to the risky bet leaves the turn his: he drops, once a turn.
  bool dropSent = false;
  const auto Drop = [&] {
    if (dropSent || !client.View().DealRunning || client.View().ToAct != client.Seat()) return;
    dropSent = true;
    client.Send(TClientCommand::Drop);
  };
  client.OnView = [&](const TRemoteView& view) {
    if (const std::string leak = ForeignCardsSeen(view); !leak.empty()) {
      failed = true;
      Fail(name + ": " + leak);
    }
    if (view.Change == TTableChange::DealEnded && ++dealsSeen >= deals && !quitting) {
      quitting = true;
      QTimer::singleShot(0, &app, [&] { client.Disconnect(); });
    }
    if (view.Change == TTableChange::DealEnded && dealsSeen == rejoinAfter && !rejoined) {
      rejoined = true;
      QTimer::singleShot(0, &app, [&] { client.Disconnect(); });
      QTimer::singleShot(1500, &app, [&] { client.Rejoin(); });
    }
    // Its turn starts: act as the policy says.
    if (view.Change != TTableChange::HumanTurn || view.ChangeSeat != -1 || view.ToAct != view.Seat) return;
    dropSent = false;
    if (++turns == sleepTurn) return;
    switch (turns % 7) {
      case 0:
        Drop();
        break;
      case 3:
        client.Send(TClientCommand::Raise);
        client.Send(TClientCommand::Raise);
        client.Send(TClientCommand::Lower);
        client.Send(TClientCommand::Play);
        break;
      case 5:
        client.Send(TClientCommand::Open);
        break;
      default:
        client.Send(TClientCommand::Play);
    }
  };
  client.OnQuestion = [&](const TQuestionMessage&) {
    const bool answer = ++questions % 2 == 1;
    yes += answer ? 1 : 0;
    client.Answer(answer);
    if (!answer) QTimer::singleShot(200, &app, Drop);
  };
  // A refused command (an Open in the first set, a bet beyond his money) drops instead.
  client.OnBox = [&](const TBox&) {
    ++boxes;
    Drop();
  };
  client.OnCountdown = [&](const TCountdown&) { ++countdowns; };
  client.OnRefused = [&](const TRefused& refused) {
    failed = true;
    Fail(name + ": refused: " + refused.Text);
  };
  client.OnEnded = [&](const TClientEnd& end) {
    if (quitting) {
      app.quit();
    } else if (!rejoined || end.Refusal || end.Closed) {
      failed = true;
      Fail(name + ": the connection ended: " + end.SocketError);
      app.quit();
    }
  };
  // Between deals anyone deals; a refused deal (another's came first) is only a box.
  QTimer dealer;
  QObject::connect(&dealer, &QTimer::timeout, &app, [&] {
    if (client.Seated() && !client.View().DealRunning && !quitting) client.Send(TClientCommand::Deal);
  });
  dealer.start(300);
  QTimer::singleShot(0, &app, [&] {
    client.Join({QStringLiteral("127.0.0.1"),
                 static_cast<uint16_t>(args[1].toInt()),
                 args[2].toStdString(),
                 name,
                 static_cast<uint16_t>(args[4] == QLatin1String("ru") ? 1 : 0),
                 {}});
  });
  QCoreApplication::exec();
  std::printf("bot %s: deals %d turns %d questions %d yes %d countdowns %d boxes %d rejoined %d\n", name.c_str(),
              dealsSeen, turns, questions, yes, countdowns, boxes, rejoined ? 1 : 0);
  return failed || dealsSeen < deals ? 1 : 0;
}
