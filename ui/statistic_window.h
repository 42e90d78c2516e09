// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>

#include "texts/languages.h"

class QPushButton;
class QTableWidget;
class TBitmaps;
class TTarvProgram;
class TTextLabel;

// The statistics window: each seat's name, money and wins, and the deals played.
// It only reads the program; it is filled just before each opening.
class TStatistic final : public QDialog {
 public:
  TStatistic(const TTarvProgram& program, const TBitmaps& bitmaps, QWidget* parent);

  void ApplyLanguage(const TTextTable& texts);
  // Fills the grid and the labels from the program's seats and names.
  void Fill();
  // Esc and the close box end the window with OK, like the button.
  void reject() override;

  QTableWidget* StatGrid = nullptr;
  TTextLabel* LB_Games = nullptr;
  TTextLabel* LB_Svars = nullptr;
  QPushButton* BtOK = nullptr;
  // Opens the statistics of all games in the history file.
  QPushButton* BtAllGames = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormPaint(QPainter& painter);
  // Widens the columns whose texts need it, the window with them.
  void FitColumns();

  const TTarvProgram& program_;
  const TBitmaps& bitmaps_;
  // The left edge of each seat's portrait, above its column.
  std::array<int, 5> portraitLeft_{110, 180, 250, 320, 390};
};
