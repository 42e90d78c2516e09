// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gamer.h"

#include "engine/saturating.h"

// Pay does not check funds, so Money can go negative; callers wanting a limit ask CanPay first.
int32_t TGamerTarv::Pay(int32_t amount) {
  Money = SaturatingSub(Money, amount);
  return amount;
}

void TGamerTarv::DropOut() {
  if (Prev != nullptr) Prev->Next = Next;
  if (Next != nullptr) Next->Prev = Prev;
  InDeal = false;
}
