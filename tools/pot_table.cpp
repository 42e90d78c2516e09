// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pot_table.h"

namespace {

// Re-deals of one pot before it counts as failed; more than a few ties in a row are rare.
constexpr int MaxDealsPerPot = 1000;

uint64_t Mix(uint64_t x) {
  // splitmix64's finaliser: neighbouring inputs give unrelated outputs.
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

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
  for (int i = 0; i < seats; ++i) {
    decisions_[static_cast<std::size_t>(i)].Seed(
        Mix(Mix(seed ^ 0x5eed) + static_cast<uint64_t>(pot) * SeatSlots + static_cast<uint64_t>(i)));
  }
  clock_.Set(Mix(seed + static_cast<uint64_t>(pot)) >> 1);
  // The winner would deal next; here the deal goes round the table.
  session_.NewPot(static_cast<int>(pot % seats));
  const TCardGameTarv& game = session_.Game();
  for (int deal = 0; deal < MaxDealsPerPot; ++deal) {
    failures_.Failed = false;
    session_.Deal(0);
    if (failures_.Failed) return std::nullopt;
    if (!game.SvaraPending) return game.Seats[0].Money - money_;
  }
  return std::nullopt;
}
