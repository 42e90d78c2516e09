// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include "engine/player_kind.h"
#include "game/program_view.h"
#include "texts/languages.h"
#include "ui/help_contexts.h"
#include "ui/main_menu.h"
#include "ui/table_view.h"

class QShortcut;
class QTimer;
class TBitmaps;
class TNetworkPlay;
class TSeatTable;
class TTarvProgram;
class TTextLabel;
class TUserInteraction;

// The main window Form_m: the card table, its menu and the blinking labels. It hands
// every command to the program and draws what the program's table presenter holds; the
// other windows open on its signals.
class TForm_m final : public QMainWindow, private TProgramView {
  Q_OBJECT

 public:
  TForm_m(TTarvProgram& program, const TBitmaps& bitmaps, TUserInteraction& interaction);
  ~TForm_m() override;

  TTableView& Table() const { return *Client; }
  // The tables hosted and joined over the network.
  TNetworkPlay& Network() const { return *network_; }
  // Writes the captions of this window in the given texts.
  void ApplyLanguage(const TTextTable& texts);

  // Commands.
  void M_StartNewGame();
  void M_OptionsClick();
  void M_AboutClick();
  void M_WindowClose();
  void G_NewGame();
  void P_Play();
  void P_Drop();
  void P_OpenAll();
  void BetPlusExecute();
  void BetMinusExecute();
  void M_SaveClick();
  void M_LoadClick();
  void M_ContinueClick();
  void M_HistoryClick();
  void M_InviteClick();
  void M_JoinClick();
  void M_ShowStat();
  void M_HelpClick();
  void M_RulesClick();
  void M_How_PlayClick();
  void M_WatchComputersClick();
  void M_GrowTableClick();
  void M_AnimateTableClick();
  void M_SoundsClick();
  void M_ChancesHintClick();
  void M_PlayersEasyClick();
  void M_PlayersClassicClick();
  void M_PlayersStrongClick();
  // The handler every help request ends in.
  bool AppHelp(uint16_t Command, int32_t Data, bool& CallHelp);
  bool HelpAvailable() const { return helpAvailable_; }

  // Play waits: a watched computer seat until WatchPause has passed, any step while the
  // table still moves. A click on the table or the space bar skips the wait and ends the
  // move at once.
  bool WaitingForComputer() const;
  void SkipWait();

  // The blinking labels, on every tick of Timer1.
  void Timer1Timer();
  void NextBlinkColour(TTextLabel& label);
  int32_t BlinkStep() const { return blinkStep_; }
  void SetBlinkStep(int32_t step) { blinkStep_ = step; }
  QTimer& BlinkTimer() const { return *Timer1; }

  TMainMenu MainMenu1;

 signals:
  void OptionsWanted();
  void StatisticWanted();
  void HistoryWanted();
  void AboutWanted();
  // The program's language changed: every window takes its captions anew.
  void LanguageSwitched();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The item of the Computer players submenu that a choice checks.
  QAction* PlayersItem(TPlayerKind kind) const;
  void TableChanged(TTableChange change, int seat, const TTableMove& move) override;
  bool StillShowing() const override;
  void OptionsRequested() override { emit OptionsWanted(); }
  void QuestionWaiting() override;
  void LanguageChanged() override { emit LanguageSwitched(); }

  void CreateControls();
  void FormActivate();
  void Fr_Close(QCloseEvent* event);
  void ShowWait(int seat);
  void GoOnIfDue();
  void InstallHelp();
  // The window shows this seat's table (null: the program's own), and offers only the
  // commands that act at it.
  void ShowSeatTable(TSeatTable* table);
  void RequestHelp(int context);

  TTarvProgram& program_;
  TUserInteraction& interaction_;
  // The seat's table the window shows and acts at: the program's own, or one joined.
  TSeatTable* table_;
  TNetworkPlay* network_ = nullptr;

  TTableView* Client = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* WatchTimer = nullptr;
  // Position in the blink colour cycle, shared by every blinking label.
  int32_t blinkStep_ = 1;

  bool helpAvailable_ = false;
  bool activated_ = false;
};
