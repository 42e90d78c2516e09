// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/observer_fan_out.h"
#include "engine/random_source.h"
#include "engine/table_session.h"
#include "game/history_recorder.h"
#include "game/table_presenter.h"
#include "game/words.h"
#include "history/history_store.h"
#include "settings/game_settings.h"
#include "settings/ini_file.h"
#include "settings/table_options.h"
#include "settings/window_geometry.h"
#include "texts/languages.h"

class TProgramView;
class TSoundOutput;
class TUserInteraction;
struct TRunContext;

// The program without its windows: the settings and their file, the texts of the chosen
// language, the table options, the table session with its presenter, and the saved games.
// The window and the console's table commands drive it alike; it tells the user what
// happened through TUserInteraction and its front end through TProgramView.
class TTarvProgram {
 public:
  // Reads the settings file in folder as the program starts; the random generator is
  // seeded with the clock before the first game is set up.
  TTarvProgram(const std::string& folder, TRunContext& run, TUserInteraction& ui);
  TTarvProgram(const TTarvProgram&) = delete;
  TTarvProgram& operator=(const TTarvProgram&) = delete;

  // The front end that shows the table and opens the options; none until one attaches.
  void SetView(TProgramView* view);

  const GameSettings& Settings() const { return settings_; }
  const TWords& Words() const { return words_; }
  const TTextTable& LangTexts() const { return langTexts_; }
  const std::string& Text(TTextId id) const { return words_.Text(id); }
  const TIniFile& SettingsFile() const { return settingsFile_; }
  const TTableOptions& Options() const { return tableOptions_; }
  const TTableSession& Session() const { return session_; }
  TTablePresenter& Table() { return presenter_; }
  const TTablePresenter& Table() const { return presenter_; }

  // The first activation of the program: every caption, then a new game in the options.
  void Begin();

  // Takes the options the options dialog has checked: they become the settings (in a new
  // language, when switchLanguage is set), are written to the settings file, and a new
  // game begins with their limits. False, with the error shown, when the file could not
  // be written: the settings keep the new values, the game the old ones. Options taken
  // for New Game give up the running deal as New Game; any others as new options.
  bool ApplyOptions(const GameSettings& options, bool switchLanguage);

  // The ways to play beyond the classic table, kept in the settings file; a failed
  // write is told and the choice still holds for this run. The computer players take
  // over from the next deal.
  void SetWatching(bool on);
  void SetGrowWithWindow(bool on);
  void SetAnimateTable(bool on);
  void SetSounds(bool on);
  void SetChancesHint(bool on);
  void SetComputerPlayers(TPlayerKind kind);
  // The seats played by people beside seat 0's, whose person is one unless hostSeated is
  // false (a table server, whose seat 0 then plays as a computer); the other seats play
  // as the computer players chosen. From the next deal or loaded game on.
  void SetPeople(const std::vector<int>& seats, bool hostSeated = true);
  // Seats a presenter of another front end at this table: it hears every report and
  // acts for its own seat. RemoveSeat ends that, between two calls of the session.
  void AddSeat(TTablePresenter& presenter);
  void RemoveSeat(TTablePresenter& presenter);
  // Every shuffle from now on is seeded from source (a network table's, the operating
  // system's random source, so that no guest can foresee a deal from the time), or from the
  // run's clock again when source is null.
  void ShuffleFrom(TClock* source);
  // The name every seat's table shows for the seat, for this run only: a guest's own
  // name at a network table (cut as the options cut names).
  void SetSeatName(int seat, std::string_view name);
  // The front end's sound device, heard while the sounds are on; none until one attaches.
  void SetSoundOutput(TSoundOutput* output);

  // Where the main window was when the program last closed, and where it is now.
  std::optional<TWindowGeometry> SavedWindowGeometry() const { return ReadWindowGeometry(settingsFile_); }
  void KeepWindowGeometry(const TWindowGeometry& geometry);
  // The port of a network table, hosted or joined, and the one last used.
  uint16_t NetworkPort() const;
  void KeepNetworkPort(uint16_t port);
  // The sound device while the sounds are on, else none.
  TSoundOutput* HeardSounds() const { return tableOptions_.Sounds ? soundOutput_ : nullptr; }

  // Save game and Load game, with the file chooser, the overwrite and backup questions
  // and every message of a failed write or read.
  void Save();
  void Load();
  // The file of the last save or load that succeeded; the dialogs open on it.
  const std::string& SaveFileName() const { return saveName_; }

  // The game that was unfinished when the program last closed, kept beside the settings.
  void ContinueLastGame();
  // There is such a game to continue.
  bool HasLastGame() const;
  // The program closes: an unfinished game is kept to continue, a running deal is
  // recorded as given up, and the history takes what still waits. Runs once.
  void Close();

  // The deal history beside the settings, opened at the first use (Begin uses it, once the
  // window is up); it may have no file.
  THistoryStore& History();

 private:
  GameSettings ReadStartupSettings();
  void StoreTableOptions();
  void ConnectSounds();
  void ApplyRoles();
  std::optional<std::string> ChooseSaveFile(TTextId command, bool saving);
  bool WriteSaveFile(const std::string& name);
  void LoadFile(const std::string& name, bool remember);
  void KeepLastGame();
  void TellHistoryNotices();

  TUserInteraction& ui_;
  TProgramView* view_ = nullptr;
  TSoundOutput* soundOutput_ = nullptr;
  TIniFile settingsFile_;
  // Filled while the settings are read, so declared before them.
  TTextTable langTexts_{};
  const TNameTable* defaultNames_ = nullptr;
  GameSettings settings_;
  TTableOptions tableOptions_;
  TWords words_{settings_, langTexts_};
  TTablePresenter presenter_{words_, ui_};
  // The presenter holds play while it shows a step; the history only listens.
  TObserverFanOut observers_{presenter_.Observer()};
  std::array<bool, SeatSlots> people_{true};
  TClock& runClock_;
  TForwardingClock shuffleClock_{runClock_};
  // The run as the session sees it: its shuffles seeded through shuffleClock_.
  TRunContext run_;
  // Each computer seat's own generator, for every kind of player but the classic one.
  std::array<TRandom, SeatSlots> playerRandom_;
  TTableSession session_;
  std::string saveName_;
  std::string lastGameName_;
  std::string historyName_;
  std::optional<THistoryStore> history_;
  TSystemClock historyClock_;
  // Hands the recorder's deals to the history, opening it if no window has yet.
  struct THistorySink final : TDealSink {
    explicit THistorySink(TTarvProgram& program) : Program(program) {}
    void RecordDeal(const TDealRecord& deal) override { Program.History().RecordDeal(deal); }
    void RecordGameOver(const TGameRecord& game, const std::string& human, int32_t state) override {
      Program.History().RecordGameOver(game, human, state);
    }
    TTarvProgram& Program;
  } historySink_{*this};
  THistoryRecorder recorder_;
  bool begun_ = false;
  bool closed_ = false;
};
