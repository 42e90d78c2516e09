// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class TTarvProgram;

// The statistics of all games in the history file, one row per name: deals played and
// won, Svaras played and won, money won and lost, the biggest pot won, the best hand
// shown, and the games won and lost as the human. Filled just before each opening.
class TAllGamesWindow final : public QDialog {
 public:
  TAllGamesWindow(TTarvProgram& program, QWidget* parent);
  void Fill();

  QTableWidget* TotalsGrid = nullptr;
  QPushButton* BtOK = nullptr;

 private:
  TTarvProgram& program_;
};
