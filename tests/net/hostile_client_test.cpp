// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QTcpSocket>
#include <QWebSocket>

#include <algorithm>

#include "tests/net/net_fixture.h"

namespace {
// A client that sends whatever it is told and keeps whatever comes back.
struct TRawClient {
  explicit TRawClient(uint16_t port, const QString& origin = {}, const QString& path = QStringLiteral("/play"))
      : Socket(origin) {
    QObject::connect(&Socket, &QWebSocket::textMessageReceived, &Socket, [this](const QString& text) {
      const std::optional<THostMessage> message = DecodeHostMessage(text.toUtf8());
      EXPECT_TRUE(message) << text.toStdString();
      if (message) Received.push_back(*message);
    });
    QObject::connect(&Socket, &QWebSocket::disconnected, &Socket, [this] { Closed = true; });
    Socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
  }

  bool Connect() {
    return Pump([&] { return Socket.state() == QAbstractSocket::ConnectedState || Closed; }) && !Closed;
  }
  void Hello(const std::string& code, int protocol = 1) {
    Socket.sendTextMessage(QString::fromStdString(R"({"type":"hello","protocol":)" + std::to_string(protocol) +
                                                  R"(,"code":")" + code + R"(","name":"Mallory","language":"en"})"));
  }
  std::vector<TRefuseReason> Refusals() const {
    std::vector<TRefuseReason> reasons;
    for (const THostMessage& message : Received) {
      if (const auto* refused = std::get_if<TRefused>(&message)) reasons.push_back(refused->Reason);
    }
    return reasons;
  }
  std::size_t Count(TRefuseReason reason) const {
    const std::vector<TRefuseReason> reasons = Refusals();
    return static_cast<std::size_t>(std::count(reasons.begin(), reasons.end(), reason));
  }
  bool Welcomed() const {
    return std::any_of(Received.begin(), Received.end(),
                       [](const THostMessage& m) { return std::holds_alternative<TWelcome>(m); });
  }

  QWebSocket Socket;
  std::vector<THostMessage> Received;
  bool Closed = false;
};

// Without the right code, version, path or origin nobody sits down, and is told why.
TEST_F(NetTable, StrangersAreRefusedAtTheDoor) {
  Start(1);
  struct TCase {
    std::string Code;
    int Protocol;
    std::optional<TRefuseReason> Reason;
  };
  for (const TCase& c : {TCase{"WRONG1", 1, TRefuseReason::Code}, TCase{"TEST42", 2, TRefuseReason::Version}}) {
    TRawClient client(port);
    ASSERT_TRUE(client.Connect());
    client.Hello(c.Code, c.Protocol);
    ASSERT_TRUE(Pump([&] { return client.Closed; }));
    EXPECT_EQ(client.Refusals(), std::vector<TRefuseReason>{*c.Reason});
  }
  TRawClient garbage(port);
  ASSERT_TRUE(garbage.Connect());
  garbage.Socket.sendTextMessage(QStringLiteral("\x01\x02 not json"));
  ASSERT_TRUE(Pump([&] { return garbage.Closed; }));
  EXPECT_EQ(garbage.Refusals(), std::vector<TRefuseReason>{TRefuseReason::Malformed});

  for (const auto& [origin, path] : {std::pair{QStringLiteral("http://evil.example"), QStringLiteral("/play")},
                                     std::pair{QString(), QStringLiteral("/other")}}) {
    TRawClient client(port, origin, path);
    client.Connect();
    client.Hello("TEST42");
    ASSERT_TRUE(Pump([&] { return client.Closed; }));
    EXPECT_FALSE(client.Welcomed());
  }
  // The page's own origin is welcome.
  TRawClient page(port, QStringLiteral("http://127.0.0.1:%1").arg(port));
  ASSERT_TRUE(page.Connect());
  page.Hello("TEST42");
  EXPECT_TRUE(Pump([&] { return page.Welcomed(); }));
}

// A seated client's garbage, a 1 MB message, another seat's command and a flood of a
// thousand messages are each refused; the connection and the table play on.
TEST_F(NetTable, AHostileGuestIsRefusedAndTheTablePlaysOn) {
  Start(1);
  TRawClient mallory(port);
  ASSERT_TRUE(mallory.Connect());
  mallory.Hello("TEST42");
  ASSERT_TRUE(Pump([&] { return mallory.Welcomed(); }));
  TGuest& anna = Join("Anna", 0);
  ASSERT_EQ(anna.Client.Seat(), 2);

  mallory.Socket.sendTextMessage(QStringLiteral("{\"type\":\"command\""));
  mallory.Socket.sendTextMessage(QStringLiteral(R"({"type":"command","command":"play","seat":2})"));
  mallory.Socket.sendBinaryMessage(QByteArray(16, 'x'));
  mallory.Socket.sendTextMessage(QString(1024 * 1024, QLatin1Char('a')));
  ASSERT_TRUE(Pump([&] { return mallory.Refusals().size() >= 4; }));
  EXPECT_EQ(mallory.Refusals(), (std::vector<TRefuseReason>{TRefuseReason::Malformed, TRefuseReason::Malformed,
                                                            TRefuseReason::Malformed, TRefuseReason::TooLarge}));

  QElapsedTimer flood;
  flood.start();
  for (int i = 0; i < 1000; ++i) mallory.Socket.sendTextMessage(QStringLiteral(R"({"type":"answer","yes":true})"));
  ASSERT_TRUE(Pump(
      [&] { return mallory.Count(TRefuseReason::TooFast) >= 1 && mallory.Count(TRefuseReason::NoQuestion) >= 20; }));
  Pump([] { return false; }, std::chrono::milliseconds(300));  // whatever else comes of the flood
  // Within the limit: the burst and the rate for the time the flood took to arrive.
  const auto allowed = static_cast<std::size_t>(40 + 20 * (flood.elapsed() / 1000.0 + 0.5));
  EXPECT_LE(mallory.Count(TRefuseReason::NoQuestion), allowed);
  EXPECT_LE(mallory.Count(TRefuseReason::TooFast), static_cast<std::size_t>(flood.elapsed() / 1000 + 2));
  EXPECT_FALSE(mallory.Closed);

  // The table was never touched, and plays on for everyone.
  EXPECT_FALSE(Session().Game().DealActive);
  ScriptDeal({Hand21, "10S JC QD", Weak});
  anna.Client.Send(TClientCommand::Deal);
  ASSERT_TRUE(Pump([&] { return anna.Last().Change == TTableChange::HumanTurn || Session().Game().DealActive; }));
  EXPECT_TRUE(Session().Game().DealActive);
  EXPECT_TRUE(Pump([&] {
    return std::any_of(mallory.Received.begin(), mallory.Received.end(), [](const THostMessage& m) {
      const auto* view = std::get_if<TRemoteView>(&m);
      return view != nullptr && view->Change == TTableChange::Dealt;
    });
  }));
}

// A client that never says hello, and one that stops answering pings, are closed; a seat
// that fell silent keeps its person's place.
TEST_F(NetTable, SilenceEndsAConnection) {
  TConnectionLimits limits;
  limits.PingEvery = std::chrono::milliseconds(100);
  limits.Silence = std::chrono::milliseconds(400);
  Start(1, "[Options]\nLang=0\nPlayers=3\n", limits);
  TRawClient mute(port);
  ASSERT_TRUE(mute.Connect());
  ASSERT_TRUE(Pump([&] { return mute.Closed; }, std::chrono::seconds(3)));
  EXPECT_TRUE(std::find(log.begin(), log.end(), "listener: refused a connection: no hello in time") != log.end());

  // A socket that shakes hands, says hello, then reads nothing: no pong ever comes back.
  QTcpSocket deaf;
  deaf.connectToHost(QHostAddress::LocalHost, port);
  // The host runs on this thread: wait by running its events, never by blocking.
  ASSERT_TRUE(Pump([&] { return deaf.state() == QAbstractSocket::ConnectedState; }));
  deaf.write(QStringLiteral("GET /play HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
                 .arg(port)
                 .toLatin1());
  const QByteArray hello = R"({"type":"hello","protocol":1,"code":"TEST42","name":"Deaf","language":"en"})";
  QByteArray frame;
  frame.append(char(0x81)).append(char(0x80 | hello.size())).append(4, '\0').append(hello);  // masked with zeros
  ASSERT_TRUE(Pump([&] { return deaf.bytesAvailable() > 0; }));  // the handshake's answer; nothing is read after it
  deaf.readAll();
  deaf.write(frame);
  bool closed = false;
  QObject::connect(&deaf, &QTcpSocket::disconnected, [&] { closed = true; });
  ASSERT_TRUE(Pump([&] { return closed; }, std::chrono::seconds(3)));
  EXPECT_TRUE(std::find(log.begin(), log.end(), "seat 1 lost its connection") != log.end());
  EXPECT_TRUE(table->Host().SeatState(1).Taken);
}
}  // namespace
