// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/card.h"
#include "game/user_interaction.h"

class TProgramView;

// What one seat's place on the table shows.
struct TSeatShown {
  bool Seated = false;     // the seat plays in this game: its portrait is on the table
  bool HandShown = false;  // it holds cards in the running (or last) deal
  bool FaceUp = false;     // the shown seat may see them; Cards is empty otherwise
  std::array<Card, 3> Cards{};
};

// A question of the table in the seat's words, waiting for its answer.
struct TTableQuestion {
  std::string Text;
  std::string Caption;
  TQuestionIcon Icon = TQuestionIcon::Warning;
};

// One seat's table as a front end shows it and acts at it: the words and numbers the
// seat sees and the seat's commands. The table may run in this program (the presenter of
// seat 0) or on another computer (a table joined over the network); the front end draws
// the one it is given and cannot tell them apart.
class TSeatTable {
 public:
  static constexpr int Seats = 5;

  // Where the changes are shown; none until a front end attaches.
  virtual void SetView(TProgramView* view) = 0;

  virtual const std::string& SeatLabel(int seat) const = 0;
  virtual const std::string& SeatName(int seat) const = 0;
  virtual TSeatShown Seat(int seat) const = 0;
  virtual const std::string& Status() const = 0;
  virtual const std::string& Pot() const = 0;
  virtual const std::string& Bet() const = 0;
  virtual const std::string& Money() const = 0;
  virtual const std::string& Points() const = 0;
  virtual bool DealRunning() const = 0;
  // The dealer's seat in the running deal, or -1.
  virtual int DealerSeat() const = 0;
  // The computer seat that waits to act, or -1.
  virtual int WaitingSeat() const = 0;
  // Play waits for EndWait: before a watched computer seat acts, or while the front end
  // still shows the last step moving.
  virtual bool PlayWaits() const = 0;
  // The question that waits for this seat's answer, if any.
  virtual const std::optional<TTableQuestion>& Question() const = 0;
  // The language of the table's words (LanguageEnglish or LanguageRussian).
  virtual uint16_t Language() const = 0;

  // The dealer's label blinks until his first decision replaces "Dealer".
  bool DealerLabelBlinks() const;
  // What a screen reader hears of the table that is only pictures: its name, and every
  // hand in the deal by card names where the seat may see them.
  std::string SpokenTableName() const;
  std::string SpokenHands() const;

  // The seat's commands at the table; a refusal is told in its own box.
  virtual void Deal() = 0;
  virtual void Play() = 0;
  virtual void Drop() = 0;
  virtual void Open() = 0;
  virtual void RaiseStake() = 0;
  virtual void LowerStake() = 0;
  // The seat's answer to the waiting question.
  virtual void Answer(bool yes) = 0;
  // Play goes on from where it waits.
  virtual void EndWait() = 0;

 protected:
  ~TSeatTable() = default;
};
