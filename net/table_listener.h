// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "net/connection.h"

class TTableHost;

// The host's one port: the page over HTTP and play as the WebSocket at `/play`. A new
// connection must say hello within its limits; the hello's join code picks its table.
class TTableListener final : public QObject {
 public:
  explicit TTableListener(const TConnectionLimits& limits = {});
  ~TTableListener() override;

  // Listens on the address and port (0: any free port); the port, or 0 when it failed.
  uint16_t Listen(const QHostAddress& address, uint16_t port);
  uint16_t Port() const { return port_; }
  QHttpServer& Http() { return http_; }

  // The tables whose join codes a hello may name.
  void AddTable(TTableHost& table);
  void RemoveTable(TTableHost& table);

  // One line for each connection refused before it reached a table.
  std::function<void(const std::string&)> Log;

 private:
  void Accept();
  void Hello(TConnection& connection, const TClientMessage& message);

  TConnectionLimits limits_;
  QHttpServer http_;
  uint16_t port_ = 0;
  std::vector<TTableHost*> tables_;
};

// A browser's socket must come from the page of this host; a desktop client sends no
// Origin. origin: the request's Origin header; host: its Host header ("name:port").
bool OriginAllowed(const QString& origin, const QString& host);
