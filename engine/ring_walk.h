// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/gamer.h"      // TGamerTarv
#include "engine/seat_view.h"  // SeatSlots

// Visits start and then each Next until start comes round again. A ring holds at
// most SeatSlots seats, so a walk that has not closed by then (or hits a missing
// link) is a broken ring: the walk stops and answers false. It also stops, with
// false, when visit answers false.
template <class Visit>
bool WalkRing(TGamerTarv* start, Visit&& visit) {
  if (start == nullptr) return false;
  TGamerTarv* seat = start;
  for (int step = 0; step < SeatSlots; ++step) {
    if (!visit(*seat)) return false;
    seat = seat->Next;
    if (seat == start) return true;
    if (seat == nullptr) return false;
  }
  return false;
}
