// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/computer_player.h"

// A simple fixed rule that challenges a computer player: it judges its hand by one measure,
// its points or its showdown chances (win plus half a tie, in whole percent, against the
// seats still in), and compares it with thresholds. Below Play it drops; facing a raised
// bet (above the minimum) it drops below Pay; it opens where it may from Open on, raises
// from Raise on (one minimum bet, or to the highest stake), and otherwise pays the bet.
// A threshold of Never is never reached, one of 0 always.
struct TChallengerRule {
  static constexpr int Never = 1000;
  enum class TMeasure { Points, Chances };

  TMeasure Measure = TMeasure::Points;
  int Play = 0;
  int Pay = 0;
  int Raise = Never;
  bool RaiseToMax = false;
  int Open = Never;

  bool operator==(const TChallengerRule&) const = default;
  // Its measure and thresholds, e.g. "points play 21 pay 21 raise-max 31 open never".
  std::string Name() const;
};

class TChallenger final : public TComputerPlayer {
 public:
  explicit TChallenger(const TChallengerRule& rule) : rule_(rule) {}
  TChoice Decide(const TSeatView& view, TRandom& random) const override;

 private:
  TChallengerRule rule_;
};
