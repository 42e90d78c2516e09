// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_motion.h"

#include <algorithm>

// Plays a queue of moves whose front is the running one, timed by a single animation that counts
// its milliseconds. Add starts the clock only for a first move; after that MoveDone drops the
// front and starts the next, or emits Ended.
TTableMotion::TTableMotion(QObject* parent) : QObject(parent) {
  clock_.setStartValue(0);
  connect(&clock_, &QVariantAnimation::valueChanged, this, &TTableMotion::Advanced);
  connect(&clock_, &QAbstractAnimation::finished, this, &TTableMotion::MoveDone);
}

void TTableMotion::Add(TMove move) {
  moves_.push_back(std::move(move));
  if (moves_.size() == 1) StartNext();
}

void TTableMotion::StartNext() {
  // A duration of 0 becomes 1, so that the move cannot end inside start, before OnStart has run.
  const int duration = std::max(1, moves_.front().Duration);
  clock_.setDuration(duration);
  clock_.setEndValue(duration);
  clock_.start();
  if (moves_.front().OnStart) moves_.front().OnStart();
}

void TTableMotion::MoveDone() {
  if (moves_.empty()) return;
  moves_.pop_front();
  emit Advanced();
  if (moves_.empty()) {
    emit Ended();
  } else {
    StartNext();
  }
}

void TTableMotion::Finish() {
  if (moves_.empty()) return;
  Clear();
  emit Ended();
}

void TTableMotion::Clear() {
  if (moves_.empty()) return;
  clock_.stop();
  moves_.clear();
  emit Advanced();
}

int TTableMotion::Elapsed() const { return moves_.empty() ? 0 : clock_.currentTime(); }

void TTableMotion::Seek(int milliseconds) {
  if (moves_.empty()) return;
  if (milliseconds >= clock_.duration()) {
    clock_.stop();
    // Stopping the clock midway does not emit finished, so the move is ended by hand.
    MoveDone();
    return;
  }
  clock_.pause();
  clock_.setCurrentTime(std::max(milliseconds, 0));
}
