// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/tarv_program.h"

#include <random>
#include <stdexcept>
#include <string_view>

#include "engine/seed_mix.h"
#include "game/program_view.h"
#include "game/user_interaction.h"
#include "settings/network_options.h"
#include "settings/settings_file.h"
#include "texts/history_texts.h"

namespace {
// The game is dealt from the time the program starts, as the first deal's shuffle is.
TRunContext& Seeded(TRunContext& run) {
  // Handing run back lets the constructor seed the generator inside the initializer of session_,
  // so the seed is in place before the session's own constructor runs.
  run.Random.Seed(static_cast<uint64_t>(run.Clock.NowSeconds()));
  return run;
}

// The history and the last game live beside the settings file.
std::string Beside(const std::string& folder, const char* name) { return folder + '/' + name; }
constexpr const char* HistoryFileName = "tarv.db";
constexpr const char* LastGameFileName = "lastgame.sav";
}  // namespace

// Members are built in the order the header declares them, and several lean on earlier ones: run_
// needs shuffleClock_ bound to runClock_, session_ needs run_ and observers_, and recorder_ needs
// session_, historyClock_ and historySink_. Keep that order when adding a member.
TTarvProgram::TTarvProgram(const std::string& folder, TRunContext& run, TUserInteraction& ui)
    : ui_(ui),
      settingsFile_(SettingsPath(folder)),
      settings_(ReadStartupSettings()),
      tableOptions_(ReadTableOptions(settingsFile_)),
      runClock_(run.Clock),
      run_{run.Random, shuffleClock_, run.PlayerSeed, run.SetBetCounter},
      session_(settings_.Limits(), Seeded(run_), observers_),
      lastGameName_(Beside(folder, LastGameFileName)),
      historyName_(Beside(folder, HistoryFileName)),
      recorder_(
          session_, [this](int seat) { return words_.Name(seat); }, historyClock_, historySink_) {
  std::random_device entropy;
  for (std::size_t i = 0; i < playerRandom_.size(); ++i) {
    // With a PlayerSeed each seat's seed is mixed from it and the seat number, so a run can be
    // repeated. Without one, two draws fill the high and low 32 bits: 1 in the high half and 2 in
    // the low give 4294967298.
    playerRandom_[i].Seed(run.PlayerSeed ? MixSeeds(*run.PlayerSeed, i)
                                         : (uint64_t{entropy()} << 32 | uint64_t{entropy()}));
  }
  presenter_.Bind(session_);
  observers_.AddListener(recorder_);
  session_.SetWatching(tableOptions_.WatchComputers);
  ApplyRoles();
  presenter_.SetChancesHint(tableOptions_.ChancesHint);
}

// Runs while settings_ is still being built, so it fills a local and returns it. Of the members it
// may touch only those declared before settings_.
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
  // Set before the options open, so a notice raised from here on is told at once instead of
  // waiting for the call at the end.
  begun_ = true;
  presenter_.StartNewGame();
  // Opened once the first screen, the table and its options, is done with: it needs none
  // of it. Its notices follow the options.
  TellHistoryNotices();
}

// Each is told once, in the language of the moment, once the program has a face.
void TTarvProgram::TellHistoryNotices() {
  // Returning before TakeNotices leaves early notices in the store, where the call from Begin
  // finds them.
  if (!begun_) return;
  const THistoryTexts& texts = HistoryTextsFor(settings_.Lang);
  for (const THistoryNotice& notice : History().TakeNotices()) {
    const auto tell = [&](std::string_view what, std::string_view then) {
      ui_.ShowMessage(std::string(what) + ' ' + notice.Detail + '\r' + std::string(then));
    };
    switch (notice.Kind) {
      case THistoryNotice::TKind::SetAside:
        tell(texts.SetAside, texts.FreshHistory);
        break;
      case THistoryNotice::TKind::StrangerSetAside:
        tell(texts.StrangerSetAside, texts.HistoryKept);
        break;
      case THistoryNotice::TKind::Stranger:
        tell(texts.Stranger, texts.WithoutHistory);
        break;
      case THistoryNotice::TKind::FileUnwritable:
        tell(texts.FileUnwritable, texts.WithoutHistory);
        break;
      case THistoryNotice::TKind::Unwritable:
        tell(texts.Unwritable, texts.WithoutHistory);
        break;
    }
  }
}

void TTarvProgram::Close() {
  if (closed_) return;
  closed_ = true;
  // The order matters: the game is kept while its deal still runs, then the deal is stopped, which
  // the recorder may pass on to the history, and only then is the history flushed.
  KeepLastGame();
  session_.StopDeal(TDealStop::Exit);
  if (history_) history_->Flush();
}

THistoryStore& TTarvProgram::History() {
  if (!history_) {
    history_.emplace(historyName_);
    // Set after the store is built, so what its constructor finds reaches the user only through
    // TakeNotices. By now history_ is filled, and the callback's own call of History() does not
    // build a second store.
    history_->OnNotice([this] { TellHistoryNotices(); });
  }
  return *history_;
}

bool TTarvProgram::ApplyOptions(const GameSettings& options, bool switchLanguage) {
  settings_ = options;
  if (switchLanguage) {
    // The texts are switched first, because the presenter and the view rebuild their captions from
    // them.
    SelectLanguage(settings_.Lang, langTexts_, defaultNames_);
    presenter_.LanguageApplied();
    if (view_) view_->LanguageChanged();
  }
  try {
    WriteSettingsFile(settingsFile_, settings_);
  } catch (const std::runtime_error& error) {
    ui_.ShowError(error.what());
    // Leaving here skips both StopDeal and NewGame, so a running deal goes on.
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
  // The device is remembered even while the sounds are off; SetSounds(true) then connects it
  // without a new call from the front end.
  soundOutput_ = output;
  ConnectSounds();
}

void TTarvProgram::ConnectSounds() { presenter_.SetSounds(tableOptions_.Sounds ? soundOutput_ : nullptr); }

void TTarvProgram::SetComputerPlayers(TPlayerKind kind) {
  tableOptions_.ComputerPlayers = kind;
  ApplyRoles();
  StoreTableOptions();
}

void TTarvProgram::SetPeople(const std::vector<int>& seats, bool hostSeated) {
  // Each call replaces the earlier choice. Numbers out of range are skipped and repeats do no
  // harm: {1, 1, -1} with hostSeated true leaves people at seats 0 and 1. A 0 in seats makes that
  // seat a person's even when hostSeated is false.
  people_.fill(false);
  people_[0] = hostSeated;
  for (const int seat : seats) {
    if (seat >= 0 && seat < SeatSlots) people_[static_cast<std::size_t>(seat)] = true;
  }
  ApplyRoles();
}

void TTarvProgram::ApplyRoles() {
  TSeatRoles roles;
  for (std::size_t i = 0; i < roles.size(); ++i) {
    // The classic player keeps the draws of the run's generator that the classic table has.
    const TPlayerKind kind = tableOptions_.ComputerPlayers;
    // The session gets pointers into playerRandom_, which is declared before session_ and so
    // outlives it.
    roles[i] = people_[i] ? TSeatRole::Person()
                          : TSeatRole::Computer(ComputerPlayer(kind),
                                                kind == TPlayerKind::Classic ? nullptr : &playerRandom_[i]);
  }
  session_.SetRoles(roles);
}

void TTarvProgram::AddSeat(TTablePresenter& presenter) {
  // Bound before it starts listening, so the first report already finds the presenter with its
  // session.
  presenter.Bind(session_);
  observers_.AddListener(presenter.Observer());
}

void TTarvProgram::RemoveSeat(TTablePresenter& presenter) { observers_.RemoveListener(presenter.Observer()); }

// The session keeps the same clock object, shuffleClock_, and only what stands behind it changes.
// A source given here must live until another call replaces it.
void TTarvProgram::ShuffleFrom(TClock* source) { shuffleClock_.SetSource(source ? *source : runClock_); }

void TTarvProgram::SetSeatName(int seat, std::string_view name) { settings_.SetName(seat, name); }

void TTarvProgram::StoreTableOptions() {
  try {
    WriteTableOptions(settingsFile_, tableOptions_);
  } catch (const std::runtime_error& error) {
    ui_.ShowError(error.what());
  }
}

// The program is closing: a place that cannot be kept is not worth a box on the way out.
uint16_t TTarvProgram::NetworkPort() const { return ReadNetworkPort(settingsFile_); }

void TTarvProgram::KeepNetworkPort(uint16_t port) {
  // A failed write is dropped without a message, unlike one in StoreTableOptions. No copy of the
  // port is held here: NetworkPort asks settingsFile_ each time.
  try {
    WriteNetworkPort(settingsFile_, port);
  } catch (const std::runtime_error&) {
  }
}

void TTarvProgram::KeepWindowGeometry(const TWindowGeometry& geometry) {
  try {
    WriteWindowGeometry(settingsFile_, geometry);
  } catch (const std::runtime_error&) {
  }
}
