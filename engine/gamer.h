// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/gamer_pack.h"

enum Decision : int32_t {
  DecisionBet = 0,
  DecisionDrop = 1,
  DecisionOpen = 2,
  DecisionNone = 66,
};

// One seat at the table. Prev and Next link the seats of the running deal into
// a ring in rising Index order; they point into the controller's own Seats.
struct TGamerTarv {
  int32_t Reserved = 0;
  bool Bluff = false;
  int32_t Index = 0;
  int32_t Wins = 0;
  bool InDeal = false;
  int32_t Money = 0;
  int32_t Decision = 0;
  int32_t HandPoints = 0;
  TGamerTarv* Prev = nullptr;
  TGamerTarv* Next = nullptr;
  TGamerPack Hand;

  bool CanPay(int32_t amount) const { return Money >= amount; }
  int32_t Pay(int32_t amount);
  // Unlinks the seat from its neighbours; its own links stay as they were.
  void DropOut();
  // Linked in a ring: its Prev points back at it.
  bool IsLinked() const { return Prev != nullptr && Prev->Next == this; }
};
