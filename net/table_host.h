// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/host_seat.h"
#include "net/os_random.h"
#include "net/protocol.h"

class TConnection;
class TTarvProgram;

struct TTableHostOptions {
  // The seats people may take, in the order new guests get them (1..4; 0 too where
  // HostSeated is false).
  std::vector<int> PeopleSeats{1, 2, 3, 4};
  // Seat 0 is the host's own person (the desktop). False: a table server, whose seat 0 is
  // a computer player unless a guest takes it.
  bool HostSeated = true;
  // A person's time for his turn or his question; the last Warning of it is counted down.
  std::chrono::milliseconds TurnTime{60000};
  std::chrono::milliseconds Warning{10000};
};

// What the host's front end shows of one seat.
struct THostSeatState {
  bool ForPeople = false;
  bool Taken = false;
  bool Connected = false;
  std::string Name;
};

// One network table on a game: the seats people may take, each with its token, its
// presenter in its person's language and its connection; the turn time; the rules for a
// person who is gone. The program (the desktop's, or one of tarv-server's) runs the game as
// ever; the host turns every change of each seat's table into that seat's `view`.
//
// Seats for people that nobody has taken play as computers; a person who sits down plays
// from the next deal (his seat's deal in play stays a computer's). A person whose
// connection breaks keeps his seat and money: at his turn his seat drops (to a question it
// answers No) until he comes back with his token; a new game frees the seat. A person whose
// turn time runs out drops (answers No).
class TTableHost final : public QObject {
 public:
  TTableHost(TTarvProgram& program, TTableHostOptions options, std::string code);
  ~TTableHost() override;
  TTableHost(const TTableHost&) = delete;
  TTableHost& operator=(const TTableHost&) = delete;

  const std::string& Code() const { return code_; }
  const TTableHostOptions& Options() const { return options_; }
  THostSeatState SeatState(int seat) const;

  // A connection whose hello named this table's code: it takes a seat (a new one, or the
  // one its token holds) or is refused and closed. The host owns it from here.
  void Sit(TConnection* connection, const THello& hello);
  // The table ends: every guest gets `closed` and his seat goes back to a computer.
  void Close();
  // Applies the guests' rules to the table as it is now: a gone person's turn, the turn
  // timer, the end of a game. The host calls it after each of its own events, and soon
  // after any change of the table (so also after the desktop's own commands).
  void Settle();

  // One line for each event of the table (guests, turns out of time, games).
  std::function<void(const std::string&)> Log;
  // A seat was taken, left, lost or regained its connection.
  std::function<void()> OnSeatsChanged;

 private:
  THostSeat* SeatOf(int seat);
  THostSeat* SeatOf(const TConnection* connection);
  void Received(THostSeat& seat, const TClientMessage& message);
  void Gone(THostSeat& seat, TConnection* connection);
  void Free(THostSeat& seat);
  void Release(TConnection* connection, const std::optional<THostMessage>& last = std::nullopt);
  void ApplyPeople();
  void SetName(int seat, const std::string& name);
  void Changed(THostSeat& seat, TTableChange change, int changeSeat, const TTableMove& move,
               std::optional<TTableSound> sound);
  TRemoteView ViewFor(const THostSeat& seat, TTableChange change, int changeSeat, const TTableMove& move) const;
  void SendViews();
  void TimeTurn();
  void TurnTick();
  void Tell(const std::string& line);
  // The seat to act or answer now (-1 for none) among the people's seats.
  int Actor() const;

  TTarvProgram& program_;
  // Seeds the table's shuffles while it is open to guests.
  TRandomSource shuffleSeeds_;
  TTableHostOptions options_;
  std::string code_;
  std::vector<std::unique_ptr<THostSeat>> seats_;
  std::array<std::string, 5> firstNames_;
  // Counts the table's steps, so that a person's next turn is told from the one before.
  uint64_t steps_ = 0;
  bool gameStarted_ = false;
  int timedSeat_ = -1;
  uint64_t timedStep_ = 0;
  std::chrono::steady_clock::time_point deadline_{};
  int countdownShown_ = -1;
  QTimer turnTimer_;
  bool settling_ = false;
  bool settleQueued_ = false;
};
