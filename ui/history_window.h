// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>

#include "history/deal_record.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class TBitmaps;
class THistoryModel;
class TTarvProgram;

// The hands of one deal from the history, all face up: for each seat its name, its money
// before and after the deal, its three cards and their points.
class TDealHands final : public QWidget {
 public:
  TDealHands(const TBitmaps& bitmaps, QWidget* parent);
  void Show(const std::optional<TDealRecord>& deal);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TBitmaps& bitmaps_;
  std::optional<TDealRecord> deal_;
};

// The history of deals: every deal in the file, newest first, and the whole course of
// the one selected. It reads the program's history; nothing in it changes the game.
class THistoryWindow final : public QDialog {
 public:
  THistoryWindow(TTarvProgram& program, const TBitmaps& bitmaps, QWidget* parent);

  // Reads the newest deals anew and selects the newest; the captions in the language of
  // the moment.
  void Fill();

  QTableView* DealList = nullptr;
  TDealHands* Hands = nullptr;
  QListWidget* Course = nullptr;
  QLabel* LB_NoHistory = nullptr;
  QPushButton* BtOK = nullptr;

 private:
  void ShowDeal(int row);

  TTarvProgram& program_;
  THistoryModel* model_ = nullptr;
};
