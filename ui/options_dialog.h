// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "texts/languages.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TTarvProgram;
class TTextLabel;
class TUserInteraction;
struct GameSettings;

// The options dialog Form4: players, money, bets, language and names. It checks the
// values and hands them on with OptionsChosen; the program keeps them, writes them to the
// settings file and starts a new game with them. While a deal runs it can only be viewed,
// unless New Game opened it.
class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  TForm4(const TTarvProgram& program, TUserInteraction& interaction, QWidget* parent);

  void LoadFromSettings();
  void ApplyLanguage(const TTextTable& texts);

  // Checks the options and hands them on. False, with the dialog left as it is and the
  // focus on the box to change, when they cannot be taken: a name the settings file
  // cannot keep, or limits no game can be played with.
  bool B_ApplyClick();
  void B_OKClick();
  void BoxChange(QObject* sender);
  void ValidateOptions();
  // False when a name was refused; the focus is then on it, its text selected.
  bool KeepOnlyKeepableNames(GameSettings& options);

 signals:
  // Checked options to apply: in a new language, with its names, when switchLanguage is set.
  void OptionsChosen(const GameSettings& options, bool switchLanguage);

 public:
  // Text of a cell of the names grid; the names are cells (1, 1) to (1, 5).
  QString CellText(int column, int row) const;
  void SetCellText(int column, int row, const QString& text);
  QLineEdit* NameEditor(int row) const;

  QGroupBox* l = nullptr;
  TTextLabel* LBNmPl = nullptr;
  QComboBox* BoxNmPl = nullptr;
  TTextLabel* LB_Mon = nullptr;
  QComboBox* BoxMon = nullptr;
  TTextLabel* LBMinBet = nullptr;
  QComboBox* BoxMinBet = nullptr;
  TTextLabel* LBMaxBet = nullptr;
  QComboBox* BoxMaxBet = nullptr;
  TTextLabel* LB_Lng = nullptr;
  QComboBox* BoxLng = nullptr;
  QTableWidget* StringGridGamers = nullptr;
  QPushButton* B_OK = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* B_Apply = nullptr;

  bool LangChanged = false;
  // Working values, filled during Apply.
  int32_t money = 0;
  int32_t minBet = 0;
  int32_t maxBet = 0;
  int32_t players = 0;
  int32_t language = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void FormShow();
  void SetTabOrder();

  // Shows each of the checks' messages in its own box, addressed to the player.
  void Tell(const std::vector<std::string>& messages);

  const TTarvProgram& program_;
  TUserInteraction& interaction_;
};
