// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/table_observer.h"
#include "history/deal_record.h"

class TClock;
class TTableSession;

// Listens to a table session and hands every deal, when it ends or is given up, to a
// sink as one record: the settings, each seat's name, money, cards and points, every
// decision with what it paid, the pot and the result the session reports. It only reads
// the session, every hand included: the history keeps them all.
class THistoryRecorder final : public TTableObserver {
 public:
  // name gives the name a seat has at the table now.
  THistoryRecorder(const TTableSession& session, std::function<std::string(int seat)> name, TClock& clock,
                   TDealSink& sink);

  // A game has been dealt (or loaded) and is not over: closing now leaves it unfinished.
  bool GameUnderway() const { return underway_; }
  // A deal was dealt or went on since the recorder started.
  bool SawDeal() const { return sawDeal_; }

  void GameStarted() override;
  void TableRestored() override;
  void DealStarted() override;
  void DecisionMade(int seat) override;
  void DealEnded(const TDealResult& result) override;
  void SvaraJoined(int seat) override;
  void DealAbandoned(TDealStop why) override;
  void GameOver(int winner) override;

 private:
  void BeginGame();
  // A deal whose start this recorder did not see (a loaded game's) begins where it is.
  TDealRecord& CurrentDeal();
  TDealRecord Begin(bool resumed);
  void Finish(TDealEnding ending, int32_t pot);
  void TakeMoney();

  const TTableSession& session_;
  std::function<std::string(int seat)> name_;
  TClock& clock_;
  TDealSink& sink_;

  TGameRecord game_;
  int64_t nextSerial_ = 1;
  std::optional<TDealRecord> deal_;
  // Each seat's money when the last deal ended (or the game began): the next deal's "before".
  std::array<int32_t, RecordSeats> money_{};
  // What each seat paid to join the Svara that the next deal plays off.
  std::array<std::optional<int32_t>, RecordSeats> joined_{};
  bool underway_ = false;
  bool sawDeal_ = false;
};
