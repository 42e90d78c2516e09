// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// What changed at the table. The front end shows each change at once, before play goes
// on, so that every step of a deal is on screen before the next one.
enum class TTableChange {
  Cleared,      // a new game: every label empty, the names of the moment
  Dealt,        // new hands, the dealer named, the pot, the bet, the money and the points
  Decision,     // a seat's decision in its label, with the pot (and the bet, the money)
  HumanTurn,    // the status line asks the seat's person to act, or names another person to act
  HandsOpened,  // every hand in the deal face up, before the labels tell the result
  DealEnded,    // the points under each decision, and the winner or the Svara
  Joined,       // the pot and the money after buying into a Svara
  Stake,        // the bet Play will use
  Restored,     // a saved table in place of the running one
  Waiting,      // a computer seat starts or stops waiting to act
  Chances,      // the human's chances shown or hidden under his points
};

// What moved at a change, for a front end that shows the table in motion; the presenter
// already holds the words and numbers of the table after it.
struct TTableMove {
  // Dealt: the seats dealt to, three cards each, in the order from the dealer.
  // HandsOpened: the seats whose hands turn face up.
  std::vector<int> Seats;
  int32_t PotBefore = 0;  // Decision, Joined: the pot before the seat paid into it
  int32_t Paid = 0;       // and what it paid (nothing for a drop)
  bool PotKept = false;   // DealEnded: a Svara keeps the pot on the table
};

// The program's front end: the window or the console. It shows what the table presenter
// holds and opens the options when the program asks for them.
class TProgramView {
 public:
  // seat: the seat of a Decision or of Waiting (-1 when none waits), the dealer of
  // Dealt, the joiner of Joined, the winner of DealEnded (-1 for a Svara), another
  // person to act at HumanTurn; -1 otherwise.
  virtual void TableChanged(TTableChange change, int seat, const TTableMove& move) = 0;
  // A front end that shows the changes moving: true while the last one still moves.
  // Play waits meanwhile, as between two watched computer turns.
  virtual bool StillShowing() const { return false; }
  // The options dialog opens, modally: a new game begins there.
  virtual void OptionsRequested() = 0;
  // A question of the table waits for the seat's answer (TTablePresenter::Question). The
  // session's call has returned: the front end asks it now or later and hands the answer
  // to TTablePresenter::Answer; play stays where it is meanwhile.
  virtual void QuestionWaiting() {}
  // The language changed: every caption in the new texts.
  virtual void LanguageChanged() = 0;

 protected:
  ~TProgramView() = default;
};
