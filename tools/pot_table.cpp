// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pot_table.h"

#include "engine/seed_mix.h"

namespace {

// Re-deals of one pot before it counts as failed; more than a few ties in a row are rare.
constexpr int MaxDealsPerPot = 1000;

}  // namespace

TPotTable::TPotTable(const TTableLimits& limits) : session_(limits, run_, failures_), money_(limits.StartMoney) {
  session_.NewGame(limits);
  for (std::size_t i = 0; i < roles_.size(); ++i) {
    roles_[i] = TSeatRole::Computer(ComputerPlayer(TPlayerKind::Classic), &decisions_[i]);
  }
  session_.SetRoles(roles_);
}

void TPotTable::SetPlayer(int seat, const TComputerPlayer& player) {
  if (seat < 0 || seat >= SeatSlots) return;
  roles_[static_cast<std::size_t>(seat)].Player = &player;
  session_.SetRoles(roles_);
}

std::optional<int32_t> TPotTable::PlayPot(uint64_t seed, int64_t pot) {
  const int seats = session_.Game().SeatCount;
  // The pot's seed feeds the cards (stream 0) and each seat's own generator (streams 1 on).
  const uint64_t potSeed = MixSeeds(seed, static_cast<uint64_t>(pot));
  for (int i = 0; i < seats; ++i) {
    decisions_[static_cast<std::size_t>(i)].Seed(MixSeeds(potSeed, static_cast<uint64_t>(i) + 1));
  }
  clock_.Set(MixSeeds(potSeed, 0) >> 1);
  // The winner would deal next; here the deal goes round the table.
  session_.NewPot(static_cast<int>(pot % seats));
  const TCardGameTarv& game = session_.Game();
  for (int deal = 0; deal < MaxDealsPerPot; ++deal) {
    failures_.Failed = false;
    session_.Deal(0);
    if (failures_.Failed) return std::nullopt;
    if (!game.SvaraPending) return ResultOf(0);
  }
  return std::nullopt;
}

int32_t TPotTable::ResultOf(int seat) const {
  return session_.Game().Seats[static_cast<std::size_t>(seat)].Money - money_;
}
