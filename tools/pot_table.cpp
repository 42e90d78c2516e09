// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pot_table.h"

#include "engine/table_session.h"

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

TPotTable::TPotTable(const TTableLimits& limits) : game_(limits, run_), money_(limits.StartMoney) {
  game_.ApplySettings(limits);
  players_.fill(&ComputerPlayer(TPlayerKind::Classic));
}

void TPotTable::SetPlayer(int seat, const TComputerPlayer& player) {
  if (seat >= 0 && seat < SeatSlots) players_[static_cast<std::size_t>(seat)] = &player;
}

std::optional<int32_t> TPotTable::PlayPot(uint64_t seed, int64_t pot) {
  const int seats = game_.SeatCount;
  for (int i = 0; i < seats; ++i) {
    // A new deal clears the bluff flags of seats 1 to 4 only; a pot must not inherit the
    // last one's flag in seat 0 either.
    Seat(i).Bluff = false;
    Seat(i).Money = money_;
    decisions_[static_cast<std::size_t>(i)].Seed(
        Mix(Mix(seed ^ 0x5eed) + static_cast<uint64_t>(pot) * SeatSlots + static_cast<uint64_t>(i)));
  }
  // A shuffle permutes the order the last deal left: the same seeds deal the same cards
  // only from the same order.
  game_.Deck = TPack();
  clock_.Set(Mix(seed + static_cast<uint64_t>(pot)) >> 1);
  // The winner would deal next; here the deal goes round the table.
  game_.RingHead = &Seat(static_cast<int>(pot % seats));
  game_.SvaraPending = false;
  for (int deal = 0; deal < MaxDealsPerPot; ++deal) {
    if (!game_.NewDeal() || !PlayDeal()) return std::nullopt;
    if (!game_.SvaraPending) return Seat(0).Money - money_;
  }
  return std::nullopt;
}

bool TPotTable::PlayDeal() {
  for (int turn = 0; game_.DealActive; ++turn) {
    TGamerTarv* seat = game_.Current;
    const int index = game_.SeatIndexOf(seat);
    if (index < 0 || turn == MaxComputerTurns) return false;
    const auto i = static_cast<std::size_t>(index);
    game_.DecideComputer(*seat, *players_[i], decisions_[i]);
    ApplyFirstSetRule(game_, *seat);
    if (!game_.DoTurn()) return false;
    if (game_.DealActive) game_.Current = seat->Next;
  }
  return true;
}
