// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstddef>

#include "engine/players.h"
#include "engine/random_source.h"
#include "engine/strong_strategy.h"

namespace {

// Plays the computed mixed strategy: looks up the state's weights, drops the actions that add
// nothing here and draws among the rest.
class TStrongPlayer final : public TComputerPlayer {
 public:
  TChoice Decide(const TSeatView& view, TRandom& random) const override {
    const int state = StrongState(view, StrongUpperHalf);
    // The binary search relies on StrongPolicy rising by State; the comparison is made in 64 bits
    // so that a state of -1 stays negative.
    const auto entry = std::lower_bound(StrongPolicy.begin(), StrongPolicy.end(), state,
                                        [](const TStrongEntry& e, int s) { return static_cast<int64_t>(e.State) < s; });
    if (state < 0 || entry == StrongPolicy.end() || static_cast<int>(entry->State) != state) return TightChoice(view);
    // The weights of the actions the seat may take here; one draw picks among them.
    std::array<uint32_t, StrongActions> weights{};
    int last = 255;
    for (std::size_t a = 0; a + 1 < weights.size(); ++a) {
      weights[a] = entry->Weights[a];
      last -= entry->Weights[a];
    }
    // Weights of 100, 50, 0 and 5 leave 100 for the last action; the floor of 0 covers a sum above
    // 255.
    weights.back() = static_cast<uint32_t>(std::max(last, 0));
    const uint8_t actions = StrongActionsAt(view);
    uint32_t total = 0;
    for (std::size_t a = 0; a < weights.size(); ++a) {
      if ((actions >> a & 1) == 0) weights[a] = 0;
      total += weights[a];
    }
    // Also keeps the remainder below from dividing by zero.
    if (total == 0) return TightChoice(view);
    uint32_t pick = static_cast<uint32_t>(random.Draw()) % total;
    // With weights 100, 50, 0, 5, 100, a pick of 120 passes the first action, becomes 20 and stops
    // at the second.
    std::size_t a = 0;
    while (pick >= weights[a]) pick -= weights[a++];
    return StrongChoice(static_cast<TStrongAction>(a), view);
  }
};

}  // namespace

const TComputerPlayer& StrongPlayer() {
  static const TStrongPlayer player;
  return player;
}
