// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string>

#include "net/protocol.h"

// Every hand another seat may see in a view: only once the hands are open at the
// show-down, and only of a seat in the deal.
inline std::string ForeignCardsSeen(const TRemoteView& view) {
  for (int i = 0; i < 5; ++i) {
    const TRemoteSeat& seat = view.Seats[static_cast<std::size_t>(i)];
    if (i == view.Seat) continue;
    const bool anyCard = std::any_of(seat.Cards.begin(), seat.Cards.end(), [](const Card& c) { return !c.IsEmpty(); });
    if ((seat.FaceUp || anyCard) && !(view.CardsOpen && seat.Hand)) {
      return "seat " + std::to_string(view.Seat) + " saw seat " + std::to_string(i) + "'s cards";
    }
  }
  return {};
}
