// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sounds of the table: one for each kind of step that a player hears.
enum class TTableSound {
  Deal,    // the cards are dealt
  Bet,     // a seat pays into the pot
  Drop,    // a seat drops out of the deal
  Open,    // a seat opens: the show-down
  PotWon,  // the deal has a winner, who takes the pot
  Svara,   // equal best hands: the pot stays for a re-deal
};

// Where the table's sounds go: the front end's sound device, or a test's recorder. Play
// returns at once; a sound that cannot be played is not heard, and nothing is told.
class TSoundOutput {
 public:
  virtual void Play(TTableSound sound) = 0;

 protected:
  ~TSoundOutput() = default;
};
