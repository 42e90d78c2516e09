// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/table_client.h"

#include <QUrl>

// Keeps one WebSocket to a host and turns its decoded messages into callbacks. Join stores the
// request and opens the socket; the connected handler then sends the hello, and a welcome marks
// the client as seated, which lets Post send commands and answers. Reasons for an ending gather in
// end_ from the socket's error, a refusal or a closed message, and reach the front end together
// through OnEnded once the connection is over.
TTableClient::TTableClient() {
  // The host's views are well under this; anything larger is not the host speaking.
  socket_.setMaxAllowedIncomingMessageSize(4 * MaxMessageBytes);
  socket_.setMaxAllowedIncomingFrameSize(4 * MaxMessageBytes);
  QObject::connect(&socket_, &QWebSocket::connected, &socket_, [this] {
    TClientMessage hello;
    hello.Type = TClientMessage::TType::Hello;
    hello.Hello = {ProtocolVersion, request_.Code, request_.Name, request_.Language, request_.Token};
    socket_.sendTextMessage(QString::fromUtf8(EncodeClientMessage(hello)));
  });
  QObject::connect(&socket_, &QWebSocket::textMessageReceived, &socket_,
                   [this](const QString& text) { Received(text); });
  QObject::connect(&socket_, &QWebSocket::disconnected, &socket_, [this] { Ended(); });
  QObject::connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &socket_,
                   [this](QAbstractSocket::SocketError) {
                     end_.SocketError = socket_.errorString().toStdString();
                     // A connection that never opened sends no disconnected.
                     if (joining_ && socket_.state() == QAbstractSocket::UnconnectedState) Ended();
                   });
}

TTableClient::~TTableClient() {
  // The handlers are cut first, because abort can emit disconnected and Ended would then call into
  // the front end while the client is being destroyed.
  socket_.disconnect();
  socket_.abort();
}

void TTableClient::Join(const TJoinRequest& request) {
  if (socket_.state() != QAbstractSocket::UnconnectedState) {
    // The connection before ends without a word to the front end: it asked for a new one.
    joining_ = false;
    // With both flags down before abort, the disconnected it emits makes Ended return early.
    seated_ = false;
    socket_.abort();
  }
  request_ = request;
  seated_ = false;
  joining_ = true;
  end_ = {};
  QUrl url;
  url.setScheme(QStringLiteral("ws"));
  url.setHost(request.Host);
  url.setPort(request.Port);
  url.setPath(QStringLiteral("/play"));
  socket_.open(url);
}

void TTableClient::Rejoin() {
  TJoinRequest request = request_;
  if (!welcome_.Token.empty()) request.Token = welcome_.Token;
  Join(request);
}

void TTableClient::Post(const TClientMessage& message) {
  if (!seated_) return;
  socket_.sendTextMessage(QString::fromUtf8(EncodeClientMessage(message)));
}

void TTableClient::Send(TClientCommand command) {
  TClientMessage message;
  message.Type = TClientMessage::TType::Command;
  message.Command = command;
  Post(message);
}

void TTableClient::Answer(bool yes) {
  TClientMessage message;
  message.Type = TClientMessage::TType::Answer;
  message.Yes = yes;
  Post(message);
}

void TTableClient::Leave() {
  TClientMessage message;
  message.Type = TClientMessage::TType::Leave;
  Post(message);
}

void TTableClient::Disconnect() { socket_.close(); }

void TTableClient::Received(const QString& text) {
  std::optional<THostMessage> message = DecodeHostMessage(text.toUtf8());
  if (!message) return;  // not the host's words: nothing to show
  if (auto* welcome = std::get_if<TWelcome>(&*message)) {
    welcome_ = *welcome;
    // A later hello built from request_ carries this token and so asks for the same seat.
    request_.Token = welcome->Token;
    seated_ = true;
    if (OnWelcome) OnWelcome(*welcome);
  } else if (auto* view = std::get_if<TRemoteView>(&*message)) {
    view_ = std::move(*view);
    if (OnView) OnView(view_);
  } else if (auto* box = std::get_if<TBox>(&*message)) {
    if (OnBox) OnBox(*box);
  } else if (auto* question = std::get_if<TQuestionMessage>(&*message)) {
    if (OnQuestion) OnQuestion(*question);
  } else if (auto* countdown = std::get_if<TCountdown>(&*message)) {
    if (OnCountdown) OnCountdown(*countdown);
  } else if (auto* refused = std::get_if<TRefused>(&*message)) {
    // A refused hello ends the connection; any other refusal leaves the seat playing.
    if (!seated_) {
      // Only stored here; the front end hears of it from Ended, when the host has closed the
      // connection.
      end_.Refusal = *refused;
    } else if (OnRefused) {
      OnRefused(*refused);
    }
  } else if (auto* closed = std::get_if<TClosed>(&*message)) {
    end_.Closed = *closed;
  }
}

void TTableClient::Ended() {
  // A failed opening can arrive both from the error handler and from disconnected; the second call
  // finds both flags down and reports nothing. joining_ stays true after a welcome, so it covers
  // the connection's whole life.
  if (!joining_ && !seated_) return;
  joining_ = false;
  seated_ = false;
  if (OnEnded) OnEnded(end_);
}
