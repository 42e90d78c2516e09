#pragma once

#include <optional>
#include <string>

#include "engine/table_session.h"
#include "game/table_presenter.h"
#include "game/words.h"
#include "settings/game_settings.h"
#include "settings/ini_file.h"
#include "settings/table_options.h"
#include "texts/languages.h"

class TProgramView;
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
  const TextTable& LangTexts() const { return langTexts_; }
  const std::string& Text(TextId id) const { return words_.Text(id); }
  const TIniFile& SettingsFile() const { return settingsFile_; }
  const TableOptions& Options() const { return tableOptions_; }
  const TTableSession& Session() const { return session_; }
  TTablePresenter& Table() { return presenter_; }
  const TTablePresenter& Table() const { return presenter_; }

  // The first activation of the program: every caption, then a new game in the options.
  void Begin();

  // Takes the options the options dialog has checked: they become the settings (in a new
  // language, when switchLanguage is set), are written to the settings file, and a new
  // game begins with their limits. False, with the error shown, when the file could not
  // be written: the settings keep the new values, the game the old ones.
  bool ApplyOptions(const GameSettings& options, bool switchLanguage);

  // The ways to play beyond the classic table, kept in the settings file; a failed
  // write is told and the choice still holds for this run. The computer players take
  // over from the next deal.
  void SetWatching(bool on);
  void SetGrowWithWindow(bool on);
  void SetComputerPlayers(TPlayerKind kind);

  // Save game and Load game, with the file chooser, the overwrite and backup questions
  // and every message of a failed write or read.
  void Save();
  void Load();
  // The file of the last save or load that succeeded; the dialogs open on it.
  const std::string& SaveFileName() const { return saveName_; }

 private:
  GameSettings ReadStartupSettings();
  void StoreTableOptions();
  std::optional<std::string> ChooseSaveFile(TextId command, bool saving);
  bool WriteSaveFile(const std::string& name);

  TUserInteraction& ui_;
  TProgramView* view_ = nullptr;
  TIniFile settingsFile_;
  // Filled while the settings are read, so declared before them.
  TextTable langTexts_{};
  const NameTable* defaultNames_ = nullptr;
  GameSettings settings_;
  TableOptions tableOptions_;
  TWords words_{settings_, langTexts_};
  TTablePresenter presenter_{words_, ui_};
  TTableSession session_;
  std::string saveName_;
};
