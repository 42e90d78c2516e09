// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/connection.h"

#include "net/net_texts.h"

namespace {
// Qt closes a connection whose message grows beyond this; anything between it and the
// protocol's limit is read whole and refused as too large, so a long message costs its
// sender a refusal, not his seat.
constexpr quint64 HardMessageLimit = 2 * 1024 * 1024;
}  // namespace

TConnection::TConnection(std::unique_ptr<QWebSocket> socket, const TConnectionLimits& limits)
    : socket_(std::move(socket)),
      limits_(limits),
      rate_(limits.MessagesPerSecond, limits.Burst),
      heard_(std::chrono::steady_clock::now()) {
  socket_->setMaxAllowedIncomingFrameSize(HardMessageLimit);
  socket_->setMaxAllowedIncomingMessageSize(HardMessageLimit);
  connect(socket_.get(), &QWebSocket::textMessageReceived, this, &TConnection::Received);
  connect(socket_.get(), &QWebSocket::binaryMessageReceived, this, [this](const QByteArray&) {
    heard_ = std::chrono::steady_clock::now();
    if (rate_.Take()) Refuse(TRefuseReason::Malformed);
  });
  connect(socket_.get(), &QWebSocket::pong, this, [this] { heard_ = std::chrono::steady_clock::now(); });
  connect(socket_.get(), &QWebSocket::disconnected, this, &TConnection::Gone);
  pinger_.setInterval(std::min(limits_.PingEvery, limits_.Silence / 2));
  connect(&pinger_, &QTimer::timeout, this, &TConnection::Tick);
  pinger_.start();
  if (socket_->state() != QAbstractSocket::ConnectedState) QTimer::singleShot(0, this, &TConnection::Gone);
}

TConnection::~TConnection() {
  if (socket_) {
    socket_->disconnect(this);
    socket_->abort();
  }
}

bool TConnection::Open() const { return !gone_ && socket_->state() == QAbstractSocket::ConnectedState; }

void TConnection::Send(const THostMessage& message) {
  if (!Open()) return;
  socket_->sendTextMessage(QString::fromUtf8(EncodeHostMessage(message)));
}

void TConnection::Refuse(TRefuseReason reason) {
  Send(TRefused{reason, RefusalText(reason, language_), ProtocolVersion});
}

void TConnection::Close(const std::optional<THostMessage>& last) {
  if (last) Send(*last);
  if (Open()) socket_->close(QWebSocketProtocol::CloseCodeNormal);
  // A socket that never completes its closing handshake is not waited for.
  QTimer::singleShot(2000, this, [this] {
    if (!gone_) socket_->abort();
  });
}

void TConnection::Received(const QString& text) {
  heard_ = std::chrono::steady_clock::now();
  // Beyond the limit a message is dropped unread; one refusal a second tells why.
  if (!rate_.Take()) {
    if (heard_ - lastTooFast_ >= std::chrono::seconds(1)) {
      lastTooFast_ = heard_;
      Refuse(TRefuseReason::TooFast);
    }
    return;
  }
  const QByteArray bytes = text.toUtf8();
  const TDecodedClient decoded = DecodeClientMessage(bytes);
  if (!decoded.Message) {
    Refuse(decoded.Reason);
    // Before its hello was taken a connection has nothing to keep it.
    if (!Seated) Close();
    return;
  }
  if (OnMessage) OnMessage(*decoded.Message);
}

void TConnection::Tick() {
  if (gone_) return;
  if (std::chrono::steady_clock::now() - heard_ > limits_.Silence) {
    socket_->abort();
    return;
  }
  socket_->ping();
}

void TConnection::Gone() {
  if (gone_) return;
  gone_ = true;
  pinger_.stop();
  if (OnGone) OnGone();
}
