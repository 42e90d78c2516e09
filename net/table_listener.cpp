// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/table_listener.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrl>
#include <algorithm>

#include "net/net_texts.h"
#include "net/page_routes.h"
#include "net/table_host.h"

bool OriginAllowed(const QString& origin, const QString& host) {
  if (origin.isEmpty()) return true;
  const QUrl from(origin);
  // The page's own origin: http, and the very host and port the request was sent to.
  const QUrl to(QStringLiteral("http://") + host);
  return from.isValid() && to.isValid() && from.scheme() == QLatin1String("http") && !from.host().isEmpty() &&
         from.host().compare(to.host(), Qt::CaseInsensitive) == 0 && from.port(80) == to.port(80) &&
         from.path().isEmpty() && !from.hasQuery() && from.userInfo().isEmpty();
}

TTableListener::TTableListener(const TConnectionLimits& limits) : limits_(limits) {
  AddPageRoutes(http_);
  // Qt hands a WebSocket over only for a request a route takes without answering it: the
  // upgrade at `/play`. Any other path is answered 404; a plain request for `/play` is
  // told what the path is for.
  http_.route(QStringLiteral("/play"), [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return;
    responder.write("WebSocket only\n", "text/plain", QHttpServerResponder::StatusCode::BadRequest);
  });
  connect(&http_, &QAbstractHttpServer::newWebSocketConnection, this, &TTableListener::Accept);
}

TTableListener::~TTableListener() {
  for (TTableHost* table : tables_) table->Close();
}

uint16_t TTableListener::Listen(const QHostAddress& address, uint16_t port) {
  port_ = http_.listen(address, port);
  return port_;
}

void TTableListener::AddTable(TTableHost& table) { tables_.push_back(&table); }

void TTableListener::RemoveTable(TTableHost& table) { std::erase(tables_, &table); }

void TTableListener::Accept() {
  while (std::unique_ptr<QWebSocket> socket = http_.nextPendingWebSocketConnection()) {
    const QString origin = socket->origin();
    const QString host = QString::fromLatin1(socket->request().rawHeader("Host"));
    if (socket->requestUrl().path() != QLatin1String("/play") || !OriginAllowed(origin, host)) {
      if (Log) Log("refused a connection: wrong path or origin (" + origin.toStdString() + ")");
      socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
      socket.release()->deleteLater();
      continue;
    }
    auto* connection = new TConnection(std::move(socket), limits_);
    connection->OnGone = [connection] { connection->deleteLater(); };
    connection->OnMessage = [this, connection](const TClientMessage& message) { Hello(*connection, message); };
    // A client that answers pings but never says hello is not kept.
    QTimer::singleShot(limits_.Silence, connection, [this, connection] {
      if (connection->Seated || !connection->Open()) return;
      if (Log) Log("refused a connection: no hello in time");
      connection->OnMessage = nullptr;
      connection->Close();
    });
  }
}

// Before its hello a connection belongs to no table: one message decides where it goes.
void TTableListener::Hello(TConnection& connection, const TClientMessage& message) {
  const auto refuse = [&](TRefuseReason reason, const std::string& why) {
    if (Log) Log("refused a connection: " + why);
    connection.OnMessage = nullptr;
    connection.Close(TRefused{reason, RefusalText(reason, connection.Language()), ProtocolVersion});
  };
  if (message.Type != TClientMessage::TType::Hello) return refuse(TRefuseReason::Malformed, "no hello");
  if (message.Hello.Protocol != ProtocolVersion) return refuse(TRefuseReason::Version, "another protocol version");
  connection.SetLanguage(message.Hello.Language);
  const auto table = std::find_if(tables_.begin(), tables_.end(),
                                  [&](const TTableHost* known) { return known->Code() == message.Hello.Code; });
  if (table == tables_.end()) return refuse(TRefuseReason::Code, "wrong join code");
  (*table)->Sit(&connection, message.Hello);
}
