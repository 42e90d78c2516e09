#pragma once

#include <QMainWindow>
#include <memory>

#include "engine/table_observer.h"
#include "settings/saved_game.h"
#include "settings/table_options.h"
#include "texts/languages.h"
#include "ui/main_menu.h"
#include "ui/table_view.h"

class QShortcut;
class QTimer;
class TBitmaps;
class TIniFile;
class TTableSession;
class TTextLabel;
class TUserInteraction;
class TProgramWindows;
enum class TRefusal;
struct GameSettings;
struct TRunContext;

inline constexpr int MainHelpContext = 1001;

// The main window Form_m: the card table, its menu and the blinking labels. It owns the
// table session, the settings file, the texts and the pictures; the session plays, the
// window shows what the session reports and asks the human what it asks.
class TForm_m final : public QMainWindow, private TTableObserver, private TTableSource {
 public:
  TForm_m(GameSettings& settings, TRunContext& run, TUserInteraction& interaction);
  ~TForm_m() override;

  // The other windows of the program, created after this one.
  void SetWindows(TProgramWindows* windows) { windows_ = windows; }

  const GameSettings& Settings() const override { return settings_; }
  TTableSession& Session() { return *session_; }
  const TTableSession& Session() const override { return *session_; }
  TTableView& Table() const { return *Client; }
  const TBitmaps& Bitmaps() const override { return *bitmaps_; }
  TUserInteraction& Interaction() const { return interaction_; }
  const TextTable& LangTexts() const { return langTexts_; }
  const TIniFile& SettingsFile() const { return *settingsFile_; }
  // The file the last save or load used.
  const QString& SaveFileName() const { return SaveName; }
  // The text of one LangTexts entry.
  QString Text(TextId id) const override;
  // The human's name, a blank, then the text: how most messages address the player.
  QString Addressed(const QString& text) const;

  // Takes the texts of the given language, and its default names for SetNames.
  void SelectTexts(uint16_t language);
  // Writes the captions of this window in the given texts.
  void ApplyLanguage(const TextTable& texts);
  // Takes the options the options dialog has checked: they become the settings (in a
  // new language, when switchLanguage is set), are written to the settings file, and a
  // new game begins with them. False, with the error shown, when the file could not be
  // written: the settings keep the new values, the game the old ones.
  bool ApplyOptions(const GameSettings& options, bool switchLanguage);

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
  void M_ShowStat();
  void M_HelpClick();
  void M_RulesClick();
  void M_How_PlayClick();
  void M_WatchComputersClick();
  void M_GrowTableClick();
  // The handler every help request ends in.
  bool AppHelp(uint16_t Command, int32_t Data, bool& CallHelp);
  bool HelpAvailable() const { return helpAvailable_; }

  // Watching mode: a computer seat waits to act, until WatchPause has passed or the
  // human skips the wait with a click on the table or the space bar.
  bool WaitingForComputer() const;
  void SkipWait();

  // The blinking labels, on every tick of Timer1.
  void Timer1Timer();
  void NextBlinkColour(TTextLabel& label);
  int32_t BlinkStep() const { return blinkStep_; }
  void SetBlinkStep(int32_t step) { blinkStep_ = step; }
  QTimer& BlinkTimer() const { return *Timer1; }

  TMainMenu MainMenu1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // What the table session reports and asks.
  void GameStarted() override {}
  void TableRestored() override;
  void DealStarted() override;
  void DecisionMade(const TGamerTarv& seat) override;
  void HumanToAct() override;
  void DealEnded() override;
  void SvaraJoined() override;
  void GameOver(int32_t state) override;
  void Tell(TNotice notice) override;
  bool Ask(TQuestion question) override;
  void ComputerTurnWaiting() override;

  void CreateControls();
  void FormActivate();
  void Fr_Close(QCloseEvent* event);
  void ShowRefusal(TRefusal refusal, bool addressed);
  void EndWait();
  void ApplyTableOptions();
  void StoreTableOptions();
  void InstallHelp();
  void RequestHelp(int context);
  // Saved games: the labels kept with a save, and the file of the last save or load.
  bool WriteSaveFile(const QString& name);
  void CaptureViewState();
  bool ChooseSaveFile(TextId command, bool saving);

  GameSettings& settings_;
  TRunContext& run_;
  TUserInteraction& interaction_;

  // Declared in reverse order of destruction: the settings file goes first, the texts last.
  TextTable langTexts_{};
  const NameTable* defaultNames_ = nullptr;
  std::unique_ptr<TBitmaps> bitmaps_;
  std::unique_ptr<TTableSession> session_;
  std::unique_ptr<TIniFile> settingsFile_;

  TTableView* Client = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* WatchTimer = nullptr;
  QShortcut* SkipKey = nullptr;
  TableOptions tableOptions_;
  // Position in the blink colour cycle, shared by every blinking label.
  int32_t blinkStep_ = 1;

  ::ViewBlock ViewBlock;
  QString SaveName;  // the file chosen last; the dialogs open on it
  bool helpAvailable_ = false;
  TProgramWindows* windows_ = nullptr;
  bool activated_ = false;
};
