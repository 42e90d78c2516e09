// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <QWebSocket>
#include <chrono>
#include <functional>
#include <memory>

#include "net/protocol.h"
#include "net/rate_limit.h"

// How long a connection may stay silent, and how many messages it may send.
struct TConnectionLimits {
  std::chrono::milliseconds PingEvery{10000};
  // Nothing heard (no message, no pong) for this long: the connection is closed.
  std::chrono::milliseconds Silence{30000};
  double MessagesPerSecond = 20;
  double Burst = 40;
};

// One client's WebSocket at the host: reads its frames, refuses what is too large, too
// frequent or malformed (each with its reason, the table untouched), pings it, closes it
// once it falls silent, and hands each good message on. Owners let it go by Close or
// deleteLater, never by delete from inside one of its callbacks.
class TConnection final : public QObject {
 public:
  TConnection(std::unique_ptr<QWebSocket> socket, const TConnectionLimits& limits);
  ~TConnection() override;

  void Send(const THostMessage& message);
  // Refuses with the reason, in the language of the connection's hello (English before).
  void Refuse(TRefuseReason reason);
  // Sends the message, if any, then closes the connection; OnGone follows.
  void Close(const std::optional<THostMessage>& last = std::nullopt);
  void SetLanguage(uint16_t language) { language_ = language; }
  uint16_t Language() const { return language_; }
  bool Open() const;
  // A table has taken it (its hello was good).
  bool Seated = false;

  std::function<void(const TClientMessage&)> OnMessage;
  // The socket has closed (either side, or silence); called once.
  std::function<void()> OnGone;

 private:
  void Received(const QString& text);
  void Tick();
  void Gone();

  std::unique_ptr<QWebSocket> socket_;
  TConnectionLimits limits_;
  TRateLimit rate_;
  QTimer pinger_;
  std::chrono::steady_clock::time_point heard_;
  std::chrono::steady_clock::time_point lastTooFast_{};
  uint16_t language_ = 0;
  bool gone_ = false;
};
