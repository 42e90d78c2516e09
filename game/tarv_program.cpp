#include "game/tarv_program.h"

#include <stdexcept>

#include "game/program_view.h"
#include "game/user_interaction.h"
#include "settings/settings_file.h"
#include "texts/history_texts.h"

namespace {
// The game is dealt from the time the program starts, as the first deal's shuffle is.
TRunContext& Seeded(TRunContext& run) {
  run.Random.Seed(static_cast<uint64_t>(run.Clock.NowSeconds()));
  return run;
}

// The history and the last game live beside the settings file.
std::string Beside(const std::string& folder, const char* name) { return folder + '/' + name; }
constexpr const char* HistoryFileName = "tarv.db";
constexpr const char* LastGameFileName = "lastgame.sav";
}  // namespace

TTarvProgram::TTarvProgram(const std::string& folder, TRunContext& run, TUserInteraction& ui)
    : ui_(ui),
      settingsFile_(SettingsPath(folder)),
      settings_(ReadStartupSettings()),
      tableOptions_(ReadTableOptions(settingsFile_)),
      session_(settings_.Limits(), Seeded(run), observers_),
      lastGameName_(Beside(folder, LastGameFileName)),
      history_(Beside(folder, HistoryFileName)),
      recorder_(
          session_, [this](int seat) { return words_.Name(seat); }, historyClock_, history_) {
  presenter_.Bind(session_);
  observers_.AddListener(recorder_);
  history_.OnNotice([this] { TellHistoryNotices(); });
  session_.SetWatching(tableOptions_.WatchComputers);
  session_.SetComputerPlayers(tableOptions_.ComputerPlayers);
  presenter_.SetChancesHint(tableOptions_.ChancesHint);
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
  begun_ = true;
  TellHistoryNotices();
  presenter_.StartNewGame();
}

// Each is told once, in the language of the moment, once the program has a face.
void TTarvProgram::TellHistoryNotices() {
  if (!begun_) return;
  const THistoryTexts& texts = HistoryTextsFor(settings_.Lang);
  for (const THistoryNotice& notice : history_.TakeNotices()) {
    if (notice.Kind == THistoryNotice::TKind::SetAside) {
      ui_.ShowMessage(std::string(texts.SetAside) + ' ' + notice.Detail + '\r' + std::string(texts.FreshHistory));
    } else {
      ui_.ShowMessage(std::string(texts.Unwritable) + ' ' + notice.Detail + '\r' + std::string(texts.WithoutHistory));
    }
  }
}

void TTarvProgram::Close() {
  if (closed_) return;
  closed_ = true;
  KeepLastGame();
  session_.StopDeal(TDealStop::Exit);
  history_.Flush();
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
  // Options taken for New Game give the running deal up as New Game did before it asked.
  if (presenter_.NewGameAsked()) session_.StopDeal(TDealStop::NewGame);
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

void TTarvProgram::SetAnimateTable(bool on) {
  tableOptions_.AnimateTable = on;
  StoreTableOptions();
}

void TTarvProgram::SetSounds(bool on) {
  tableOptions_.Sounds = on;
  ConnectSounds();
  StoreTableOptions();
}

void TTarvProgram::SetChancesHint(bool on) {
  tableOptions_.ChancesHint = on;
  presenter_.SetChancesHint(on);
  StoreTableOptions();
}

void TTarvProgram::SetSoundOutput(TSoundOutput* output) {
  soundOutput_ = output;
  ConnectSounds();
}

void TTarvProgram::ConnectSounds() { presenter_.SetSounds(tableOptions_.Sounds ? soundOutput_ : nullptr); }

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

// The program is closing: a place that cannot be kept is not worth a box on the way out.
void TTarvProgram::KeepWindowGeometry(const TWindowGeometry& geometry) {
  try {
    WriteWindowGeometry(settingsFile_, geometry);
  } catch (const std::runtime_error&) {
  }
}
