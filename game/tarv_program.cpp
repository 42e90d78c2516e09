#include "game/tarv_program.h"

#include <stdexcept>

#include "game/program_view.h"
#include "game/user_interaction.h"
#include "settings/settings_file.h"

namespace {
// The game is dealt from the time the program starts, as the first deal's shuffle is.
TRunContext& Seeded(TRunContext& run) {
  run.Random.Seed(static_cast<uint64_t>(run.Clock.NowSeconds()));
  return run;
}
}  // namespace

TTarvProgram::TTarvProgram(const std::string& folder, TRunContext& run, TUserInteraction& ui)
    : ui_(ui),
      settingsFile_(SettingsPath(folder)),
      settings_(ReadStartupSettings()),
      tableOptions_(ReadTableOptions(settingsFile_)),
      session_(settings_.Limits(), Seeded(run), presenter_.Observer()) {
  presenter_.Bind(session_);
  session_.SetWatching(tableOptions_.WatchComputers);
  session_.SetComputerPlayers(tableOptions_.ComputerPlayers);
}

GameSettings TTarvProgram::ReadStartupSettings() {
  GameSettings settings;
  LoadStartupSettings(settingsFile_, settings, langTexts_, defaultNames_);
  return settings;
}

void TTarvProgram::SetView(TProgramView* view) {
  view_ = view;
  presenter_.SetView(view);
}

void TTarvProgram::Begin() {
  presenter_.LanguageApplied();
  if (view_) view_->LanguageChanged();
  presenter_.StartNewGame();
}

bool TTarvProgram::ApplyOptions(const GameSettings& options, bool switchLanguage) {
  settings_ = options;
  if (switchLanguage) {
    SelectLanguage(settings_.Lang, langTexts_, defaultNames_);
    presenter_.LanguageApplied();
    if (view_) view_->LanguageChanged();
  }
  try {
    WriteSettingsFile(settingsFile_, settings_);
  } catch (const std::runtime_error& error) {
    ui_.ShowError(error.what());
    return false;
  }
  session_.NewGame(settings_.Limits());
  return true;
}

void TTarvProgram::SetWatching(bool on) {
  tableOptions_.WatchComputers = on;
  session_.SetWatching(on);
  StoreTableOptions();
}

void TTarvProgram::SetGrowWithWindow(bool on) {
  tableOptions_.GrowWithWindow = on;
  StoreTableOptions();
}

void TTarvProgram::SetComputerPlayers(TPlayerKind kind) {
  tableOptions_.ComputerPlayers = kind;
  session_.SetComputerPlayers(kind);
  StoreTableOptions();
}

void TTarvProgram::StoreTableOptions() {
  try {
    WriteTableOptions(settingsFile_, tableOptions_);
  } catch (const std::runtime_error& error) {
    ui_.ShowError(error.what());
  }
}
