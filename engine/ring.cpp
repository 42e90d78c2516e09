// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>

#include "engine/card_game.h"
#include "engine/saturating.h"

// Keeps the seats in play in a circular list threaded through their own Next and Prev links.
// BuildRing links them by rising index and then takes out the broke ones; PlaceJoiner later adds
// one seat at its place in that order. InsertAfter and RemoveFromRing adjust RingCount with the
// links but leave RingHead alone.
void TCardGameTarv::InsertAfter(TGamerTarv& seat, TGamerTarv& after) {
  seat.Next = after.Next;
  seat.Prev = &after;
  after.Next = &seat;
  if (seat.Next != nullptr) seat.Next->Prev = &seat;
  RingCount = SaturatingAdd(RingCount, 1);
}

void TCardGameTarv::RemoveFromRing(TGamerTarv& seat) {
  if (seat.Next != nullptr) seat.Next->Prev = seat.Prev;
  if (seat.Prev != nullptr) seat.Prev->Next = seat.Next;
  seat.Prev = nullptr;
  seat.Next = nullptr;
  RingCount = SaturatingSub(RingCount, 1);
}

void TCardGameTarv::BuildRing() {
  // Seat 0 linked to itself is a closed ring of one, so the inserts that follow keep it closed.
  TGamerTarv& human = Seats[0];
  human.Prev = &human;
  human.Next = &human;
  RingCount = 1;

  const int seats = ActiveSeats();
  for (int i = 1; i < seats; ++i) {
    TGamerTarv& seat = Seats[static_cast<std::size_t>(i)];
    InsertAfter(seat, Seats[static_cast<std::size_t>(i - 1)]);
    seat.Bluff = false;
  }
  // Seat 0 stays even when broke unless told otherwise; GameOverState reports that case.
  for (int i = KeepBrokeSeatZero ? 1 : 0; i < seats; ++i) {
    TGamerTarv& seat = Seats[static_cast<std::size_t>(i)];
    if (!seat.CanPay(MinBet)) RemoveFromRing(seat);
  }
}

void TCardGameTarv::PlaceJoiner(TGamerTarv& seat) {
  if (RingHead == nullptr) return;

  // Steps back from the head while the index falls: in the ring 0, 1, 3 with head 3 it goes to 1,
  // then 0, and stops because 3 is higher.
  TGamerTarv* lowest = RingHead;
  for (int step = 0; step < SeatSlots; ++step) {
    TGamerTarv* prev = lowest->Prev;
    if (prev == nullptr || prev == RingHead || prev->Index >= lowest->Index) break;
    lowest = prev;
  }

  if (seat.Index < lowest->Index) {
    // The joiner becomes the new lowest: it follows the highest seat.
    InsertAfter(seat, lowest->Prev != nullptr ? *lowest->Prev : *lowest);
    return;
  }
  TGamerTarv* after = lowest;
  for (int step = 0; step < SeatSlots; ++step) {
    TGamerTarv* next = after->Next;
    if (next == nullptr || next == lowest || next->Index >= seat.Index) break;
    after = next;
  }
  InsertAfter(seat, *after);
}
