// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/computer_player.h"
#include "engine/random_source.h"
#include "engine/table_limits.h"
#include "engine/table_session.h"

// A table that plays single pots, each exactly again when asked with the same seed and
// number (mixed into one seed per pot): a pot is a normal deal with the Svara re-deals that follow it until it is paid
// (nobody buys in). Every pot starts with the limits' start money at every seat, and the
// deal goes round the table pot by pot. The cards come from a clock set by the pot, the
// decisions from a generator of each seat's own, so the same pot deals the same cards
// whoever plays, and a seat that meets the same decisions draws the same numbers. The
// pots are played through a table session with a computer role in every seat.
class TPotTable {
 public:
  explicit TPotTable(const TTableLimits& limits);
  TPotTable(const TPotTable&) = delete;
  TPotTable& operator=(const TPotTable&) = delete;

  void SetPlayer(int seat, const TComputerPlayer& player);
  // Seat 0's result of the pot, or nothing when a deal or a turn failed.
  std::optional<int32_t> PlayPot(uint64_t seed, int64_t pot);
  // The seat's result of the pot played last.
  int32_t ResultOf(int seat) const;

 private:
  // The deck is shuffled with seeds read from the clock: a new deck with the clock set to
  // the same second at the start of a pot deals the same cards.
  class TPotClock final : public TClock {
   public:
    void Set(uint64_t second) { now_ = second; }
    int64_t NowSeconds() override { return static_cast<int64_t>(now_++); }

   private:
    uint64_t now_ = 0;
  };

  // Hears only of a deal or a turn that failed.
  struct TFailures final : TQuietObserver {
    void Tell(int, TNotice) override { Failed = true; }
    bool Failed = false;
  };

  TPotClock clock_;
  TRandom deals_;
  TRunContext run_{deals_, clock_};
  TFailures failures_;
  TTableSession session_;
  int32_t money_;
  std::array<TRandom, SeatSlots> decisions_;
  TSeatRoles roles_;
};
