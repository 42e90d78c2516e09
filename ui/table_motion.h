// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariantAnimation>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

// What one move of the table shows moving.
enum class TMoveKind {
  Deal,     // the cards fly face down from the dealer to each hand, one by one
  Payment,  // an amount goes from a seat to the pot, whose number counts up
  Turn,     // hands turn face up
  PotWon,   // the pot goes to the winner
  PotKept,  // the pot stays, marked, for a Svara
};

struct TMove {
  TMoveKind Kind;
  int Seat = -1;           // the dealer, the payer or the winner
  std::vector<int> Seats;  // Deal: the seats dealt to in order; Turn: the hands that turn
  int32_t PotBefore = 0;   // Payment: the pot before it, and the amount paid
  int32_t Amount = 0;
  int Duration = 0;  // milliseconds
  // Runs as the move starts: the table then tells what the step that brought it did.
  std::function<void()> OnStart;
};

// The moves the table shows, one after another: a move that comes while another runs
// waits for it. A Qt animation clocks the running move, so that nothing ticks while
// nothing moves.
class TTableMotion final : public QObject {
  Q_OBJECT

 public:
  explicit TTableMotion(QObject* parent = nullptr);

  void Add(TMove move);
  // Every move at its end at once, as the table shows it without them; Ended follows.
  void Finish();
  // Drops every move at once; unlike Finish, Ended does not follow: the table they
  // belonged to is gone.
  void Clear();

  bool Running() const { return !moves_.empty(); }
  // The running move first, then the waiting ones.
  const std::deque<TMove>& Moves() const { return moves_; }
  // Milliseconds into the running move.
  int Elapsed() const;
  // Puts the running move at this time and holds it there, for tests and benchmarks that
  // draw one frame; at its end or beyond, the move is over and the next one runs.
  void Seek(int milliseconds);

 signals:
  // The running move has advanced: the frame changes.
  void Advanced();
  // Nothing moves any more.
  void Ended();

 private:
  void StartNext();
  void MoveDone();

  std::deque<TMove> moves_;
  QVariantAnimation clock_;
};
