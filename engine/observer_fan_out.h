// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <vector>

#include "engine/table_observer.h"

// Lets several observers watch one table session. Every report reaches each listener,
// in the order they were added, and then the front end's observer, which alone holds
// play while it still shows a step.
class TObserverFanOut final : public TTableObserver {
 public:
  explicit TObserverFanOut(TTableObserver& front) : front_(front) {}

  void AddListener(TTableObserver& listener) { listeners_.push_back(&listener); }
  // Not from inside a report: the listeners are walked then.
  void RemoveListener(TTableObserver& listener) { std::erase(listeners_, &listener); }

  void GameStarted() override {
    Each([](TTableObserver& o) { o.GameStarted(); });
  }
  void TableRestored() override {
    Each([](TTableObserver& o) { o.TableRestored(); });
  }
  void DealStarted() override {
    Each([](TTableObserver& o) { o.DealStarted(); });
  }
  void DecisionMade(int seat) override {
    Each([seat](TTableObserver& o) { o.DecisionMade(seat); });
  }
  void SeatToAct(int seat) override {
    Each([seat](TTableObserver& o) { o.SeatToAct(seat); });
  }
  void DealEnded(const TDealResult& result) override {
    Each([&result](TTableObserver& o) { o.DealEnded(result); });
  }
  void SvaraJoined(int seat) override {
    Each([seat](TTableObserver& o) { o.SvaraJoined(seat); });
  }
  void DealAbandoned(TDealStop why) override {
    Each([why](TTableObserver& o) { o.DealAbandoned(why); });
  }
  void GameOver(int winner) override {
    Each([winner](TTableObserver& o) { o.GameOver(winner); });
  }
  void Tell(int seat, TNotice notice) override {
    Each([seat, notice](TTableObserver& o) { o.Tell(seat, notice); });
  }
  void Asked(int seat, TQuestion question) override {
    Each([seat, question](TTableObserver& o) { o.Asked(seat, question); });
  }
  void ComputerTurnWaiting() override {
    Each([](TTableObserver& o) { o.ComputerTurnWaiting(); });
  }
  // Only the front end shows the steps; a listener never holds play.
  bool StillShowing() override { return front_.StillShowing(); }

 private:
  template <typename Report>
  void Each(const Report& report) {
    for (TTableObserver* listener : listeners_) report(*listener);
    report(front_);
  }

  TTableObserver& front_;
  std::vector<TTableObserver*> listeners_;
};
