#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "settings/saved_game.h"
#include "texts/languages.h"
#include "ui/main_menu.h"
#include "ui/table_view.h"

class QFrame;
class QPainter;
class QPushButton;
class QTimer;
class TBitmaps;
class TCardGameTarv;
class TIniFile;
class TUserInteraction;
class TProgramWindows;
struct GameSettings;
struct TGamerPack;
struct TGamerTarv;
struct TRunContext;

inline constexpr int MainHelpContext = 1001;

// The main window Form_m: the card table with its seats, panel and menu. It owns the
// game controller, the seat views, the settings file, the texts and the pictures.
class TForm_m final : public QMainWindow {
 public:
  TForm_m(GameSettings& settings, TRunContext& run, TUserInteraction& interaction);
  ~TForm_m() override;

  // The other windows of the program, created after this one.
  void SetWindows(TProgramWindows* windows) { windows_ = windows; }
  TProgramWindows* Windows() const { return windows_; }

  // Program-wide objects of the run.
  GameSettings& Settings;
  TRunContext& Run;
  TUserInteraction& Interaction;

  // Declared in reverse order of destruction: the settings file goes first, the texts last.
  TextTable LangTexts{};
  const NameTable* DefaultNames = nullptr;
  std::unique_ptr<TBitmaps> Bitmaps;
  std::vector<VisGamer> SeatViews;
  std::unique_ptr<TCardGameTarv> Game;
  std::unique_ptr<TIniFile> SettingsFile;
  bool CardsOpen = false;

  // Controls of the table; all are children of Client.
  TTableArea* Client = nullptr;
  TTextLabel* LB_Kon = nullptr;
  TTextLabel* LB_Man = nullptr;
  TTextLabel* LB_Man_Tarv = nullptr;
  QPushButton* NGameB = nullptr;
  QFrame* Panel1 = nullptr;
  TTextLabel* LB_Bet = nullptr;
  QPushButton* B_BetMinus = nullptr;
  TTextLabel* BetBox = nullptr;
  QPushButton* B_BetPlus = nullptr;
  TTextLabel* LB_ManMoney = nullptr;
  QPushButton* PL = nullptr;
  QPushButton* UP = nullptr;
  QPushButton* VS = nullptr;
  TMainMenu MainMenu1;
  QTimer* Timer1 = nullptr;

  // The text of one LangTexts entry.
  QString Text(int index) const;
  // The human's name, a blank, then the text: how most messages address the player.
  QString Addressed(const QString& text) const;

  // Table view.
  void CreateSeatViews();
  void BindSeats();
  void SetSeatNames();
  void ClearTableLabels();
  void LayoutTable();
  void FormResize();
  void Fr_Paint(QPainter& painter);
  void DrawSeat(QPainter& painter, const VisGamer& record);
  void DrawHand(QPainter& painter, int left, int top, bool faceUp, const TGamerPack& hand);
  // The human sees his own cards, and everyone's once the cards are open.
  bool ShowsFaceUp(const VisGamer& record) const;

  // Window life.
  void FormActivate();
  void ApplyLanguage(const TextTable& texts);

  // Commands.
  void M_StartNewGame();
  void M_OptionsClick();
  void M_AboutClick();
  void M_WindowClose();
  // Turn flow, the human's actions, saved games and statistics.
  void G_NewGame();
  void P_Play();
  void P_Drop();
  void P_OpenAll();
  void BetPlusExecute();
  void BetMinusExecute();
  void M_SaveClick();
  void M_LoadClick();
  void M_ShowStat();
  void Timer1Timer();

  // Turn flow: the steps the commands above hand over to.
  void RunComputerTurns();
  void ShowDecision(const TGamerTarv& seat);
  void PromptHumanTurn();
  void EndOfDeal();
  bool CheckGameOver();
  void NextBlinkColour(TTextLabel& label);
  // Position in the blink colour cycle, shared by every blinking label.
  int32_t BlinkStep = 1;

  // Saved games: the labels kept with a save, and the file of the last save or load.
  ::ViewBlock ViewBlock;
  QString SaveName;
  QString LastChosenFile;  // the save dialog opens on it next time
  QString DialogStartPath() const;
  bool WriteSaveFile(const QString& name);
  bool ReadSaveFile();
  void CaptureViewState();
  void RestoreViewState();
  // Help: the three Help-menu commands, and the handler every help request ends in.
  void M_HelpClick();
  void M_RulesClick();
  void M_How_PlayClick();
  bool AppHelp(uint16_t Command, int32_t Data, bool& CallHelp);
  bool HelpAvailable = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void InstallHelp();
  void RequestHelp(int context);
  void Fr_Close(QCloseEvent* event);

  TProgramWindows* windows_ = nullptr;
  bool activated_ = false;
};
