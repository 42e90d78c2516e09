// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/table_observer.h"

// Lets several observers watch one table session. Every report reaches each listener,
// in the order they were added, and then the answering observer, which alone answers
// the session's questions. Listeners hear a report first because the answering
// observer may start a new game from inside GameOver, and they must not hear that game
// before the end of the old one.
class TObserverFanOut final : public TTableObserver {
 public:
  explicit TObserverFanOut(TTableObserver& answering) : answering_(answering) {}

  void AddListener(TTableObserver& listener) { listeners_.push_back(&listener); }

  void GameStarted() override {
    Each([](TTableObserver& o) { o.GameStarted(); });
  }
  void TableRestored() override {
    Each([](TTableObserver& o) { o.TableRestored(); });
  }
  void DealStarted() override {
    Each([](TTableObserver& o) { o.DealStarted(); });
  }
  void DecisionMade(const TGamerTarv& seat) override {
    Each([&seat](TTableObserver& o) { o.DecisionMade(seat); });
  }
  void HumanToAct() override {
    Each([](TTableObserver& o) { o.HumanToAct(); });
  }
  void DealEnded() override {
    Each([](TTableObserver& o) { o.DealEnded(); });
  }
  void SvaraJoined() override {
    Each([](TTableObserver& o) { o.SvaraJoined(); });
  }
  void DealAbandoned(TDealStop why) override {
    Each([why](TTableObserver& o) { o.DealAbandoned(why); });
  }
  void GameOver(int32_t state) override {
    Each([state](TTableObserver& o) { o.GameOver(state); });
  }
  void Tell(TNotice notice) override {
    Each([notice](TTableObserver& o) { o.Tell(notice); });
  }
  bool Ask(TQuestion question) override { return answering_.Ask(question); }
  void ComputerTurnWaiting() override {
    Each([](TTableObserver& o) { o.ComputerTurnWaiting(); });
  }
  // Only the front end shows the steps; a listener never holds play.
  bool StillShowing() override { return answering_.StillShowing(); }

 private:
  template <typename Report>
  void Each(const Report& report) {
    for (TTableObserver* listener : listeners_) report(*listener);
    report(answering_);
  }

  TTableObserver& answering_;
  std::vector<TTableObserver*> listeners_;
};
