// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/card_game.h"
#include "engine/ring_walk.h"
#include "engine/saturating.h"

namespace {

// Cutting a seat joins its neighbours and leaves its own links and InDeal alone:
// its cards are still shown at the end of the deal.
void CutNextOf(TGamerTarv& seat) {
  TGamerTarv* cut = seat.Next;
  seat.Next = cut->Next;
  if (cut->Next != nullptr) cut->Next->Prev = &seat;
}

void CutBefore(TGamerTarv& seat, TGamerTarv& next) {
  next.Prev = seat.Prev;
  if (seat.Prev != nullptr) seat.Prev->Next = &next;
}

bool Alone(const TGamerTarv& seat) { return seat.Next == &seat; }

// In a ring of at most SeatSlots seats a walk that only steps along equal seats
// repeats with a period dividing lcm(1..5).
constexpr int64_t RotationPeriod = 60;

}  // namespace

TGamerTarv* TCardGameTarv::CutToWinners(TGamerTarv* opener) {
  if (opener == nullptr) return nullptr;
  TGamerTarv* cur = opener;

  // A sound ring of at most SeatSlots seats allows fewer cuts than that; more
  // means the links are broken, and the walk gives up.
  int cuts = 0;
  int equalSteps = 0;
  int64_t steps = RingCount;
  for (int64_t i = 0; i < steps && cuts <= SeatSlots; ++i) {
    TGamerTarv* next = cur->Next;
    if (next == nullptr) break;
    if (next->HandPoints < cur->HandPoints) {
      CutNextOf(*cur);
      ++cuts;
      equalSteps = 0;
      if (Alone(*cur)) return cur;
    } else if (next->HandPoints > cur->HandPoints) {
      CutBefore(*cur, *next);
      cur = next;
      ++cuts;
      equalSteps = 0;
      if (Alone(*cur)) return cur;
    } else {
      cur = next;
      // After this many equal steps the walk is circling tied seats only; a huge
      // RingCount just turns it round, so skip whole turns.
      if (++equalSteps >= 2 * SeatSlots) steps = i + 1 + (steps - i - 1) % RotationPeriod;
    }
  }

  for (int step = 0; step < SeatSlots; ++step) {
    TGamerTarv* next = cur->Next;
    if (next == nullptr || next->HandPoints >= cur->HandPoints) break;
    CutNextOf(*cur);
  }
  if (TGamerTarv* next = cur->Next; next != nullptr && next->HandPoints > cur->HandPoints) {
    CutBefore(*cur, *next);
    cur = next;
  }
  if (Alone(*cur) || cur->Next == nullptr) return cur;
  return cur->Next;
}

bool TCardGameTarv::JoinSvara(TGamerTarv& seat) {
  if (!SvaraPending) return false;
  const int32_t half = Pot / 2;
  if (half > seat.Money) return false;
  // Only a seat of this table that is outside the tied ring can buy in.
  if (SeatIndexOf(&seat) < 0 || RingHead == nullptr || seat.IsLinked() || RingHolds(seat)) return false;

  PlaceJoiner(seat);
  seat.Pay(half);
  Pot = SaturatingAdd(Pot, half);
  Opener = &seat;
  return true;
}

bool TCardGameTarv::DealSvara() {
  SvaraPending = false;
  SvaraDeal = true;
  SvarasPlayed = SaturatingAdd(SvarasPlayed, 1);
  Dealer = RingHead;

  // The last seat that bought in deals, else the opener if it tied.
  const bool dealt = WalkRing(RingHead, [this](TGamerTarv& seat) {
    if (&seat == Opener) Dealer = &seat;
    if (!DealHand(seat)) return false;
    seat.HandPoints = ScoreHand(seat.Hand);
    return true;
  });
  if (!dealt || Dealer->Next == nullptr) return false;

  Current = Dealer->Next;
  DealActive = true;
  return true;
}
