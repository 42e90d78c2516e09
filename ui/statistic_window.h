#pragma once

#include <QDialog>

#include "texts/languages.h"

class QPushButton;
class QTableWidget;
class TForm_m;
class TTextLabel;

// The statistics window: each seat's name, money and wins, and the deals played.
// It only reads the game; M_ShowStat fills it just before each opening.
class TStatistic final : public QDialog {
 public:
  explicit TStatistic(TForm_m& mainWindow);

  void ApplyLanguage(const TextTable& texts);
  // Fills the grid and the labels from the main window's seats and controller.
  void Fill();
  // Esc and the close box end the window with OK, like the button.
  void reject() override;

  QTableWidget* StatGrid = nullptr;
  TTextLabel* LB_Games = nullptr;
  TTextLabel* LB_Svars = nullptr;
  QPushButton* BtOK = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormPaint(QPainter& painter);

  TForm_m& main_;
};
