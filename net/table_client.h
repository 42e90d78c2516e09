// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QWebSocket>
#include <cstdint>
#include <functional>
#include <string>

#include "net/protocol.h"

// Where and as whom a client joins a table.
struct TJoinRequest {
  QString Host;           // a name or an address, as the player typed it
  uint16_t Port = 7345;   // the host's port (the default of the protocol)
  std::string Code;       // the table's join code
  std::string Name;       // the player's name, as the others will see it
  uint16_t Language = 0;  // 0 English, 1 Russian: the language of every word the host sends
  std::string Token;      // a seat's token from an earlier welcome: takes that seat back
};

// Why a client's connection ended, as the front end tells its player.
struct TClientEnd {
  // The host's `closed` (closed by the host, or the seat left); else no message came:
  // the connection failed or broke, or a `refused` hello ended it (Refusal set).
  std::optional<TClosed> Closed;
  std::optional<TRefused> Refusal;
  std::string SocketError;  // Qt's text when the socket failed, else empty
};

// The desktop's end of a network table: connects to the host's `/play`, says hello, keeps
// the seat's token, and hands every host message to the front end as a plain value. All
// calls and callbacks run on the thread of Qt's event loop that created it. Nothing here
// decides anything about the table: the host does; a command the host refuses comes back
// as a box (the table's own refusals, in the same words as at home) or as OnRefused.
//
// Typical use:
//   TTableClient client;
//   client.OnView = [&](const TRemoteView& view) { draw(view); };
//   client.OnQuestion = [&](const TQuestionMessage& q) { client.Answer(askUser(q)); };
//   client.Join({"127.0.0.1", 7345, "K7M2QX", "Anna", 0, {}});
//   ... client.Send(TClientCommand::Play); ...
//   // after a broken connection, within the game:
//   client.Rejoin();   // the same request with the token of the welcome
class TTableClient {
 public:
  TTableClient();
  ~TTableClient();
  TTableClient(const TTableClient&) = delete;
  TTableClient& operator=(const TTableClient&) = delete;

  // Opens ws://HOST:PORT/play and says hello; a connection already open is closed first.
  void Join(const TJoinRequest& request);
  // Joins again with the last request and the token of the last welcome.
  void Rejoin();
  // The seat's commands and answers; nothing is sent while not seated.
  void Send(TClientCommand command);
  void Answer(bool yes);
  // Between deals: gives the seat back to a computer player (the host then closes).
  void Leave();
  // Closes the connection without leaving: the seat waits for Rejoin within the game.
  void Disconnect();

  bool Seated() const { return seated_; }
  int Seat() const { return welcome_.Seat; }
  int TurnTime() const { return welcome_.TurnTime; }
  const std::string& Token() const { return welcome_.Token; }
  // The last view the host sent (a default one before the first).
  const TRemoteView& View() const { return view_; }

  // The host's messages, each as it arrives. Every callback may be left empty.
  std::function<void(const TWelcome&)> OnWelcome;
  std::function<void(const TRemoteView&)> OnView;
  std::function<void(const TBox&)> OnBox;
  std::function<void(const TQuestionMessage&)> OnQuestion;
  std::function<void(const TCountdown&)> OnCountdown;
  // A message of this seat refused (malformed, too fast, no question...); the table goes on.
  std::function<void(const TRefused&)> OnRefused;
  // The connection is over (see TClientEnd); Rejoin may take the seat back.
  std::function<void(const TClientEnd&)> OnEnded;

 private:
  void Received(const QString& text);
  void Ended();
  void Post(const TClientMessage& message);

  QWebSocket socket_;
  TJoinRequest request_;
  TWelcome welcome_;
  TRemoteView view_;
  bool seated_ = false;
  bool joining_ = false;
  TClientEnd end_;
};
