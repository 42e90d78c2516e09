// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstddef>

#include "engine/players.h"
#include "engine/strong_strategy.h"

namespace {

class TStrongPlayer final : public TComputerPlayer {
 public:
  TChoice Decide(const TSeatView& view, TRandom&) const override {
    const int state = StrongState(view, StrongUpperHalf);
    const auto entry = std::lower_bound(StrongPolicy.begin(), StrongPolicy.end(), state,
                                        [](const TStrongEntry& e, int s) { return static_cast<int64_t>(e.State) < s; });
    if (state < 0 || entry == StrongPolicy.end() || static_cast<int>(entry->State) != state ||
        entry->Action >= StrongActions) {
      return TightChoice(view);
    }
    return StrongChoice(static_cast<TStrongAction>(entry->Action), view);
  }
};

}  // namespace

const TComputerPlayer& StrongPlayer() {
  static const TStrongPlayer player;
  return player;
}
