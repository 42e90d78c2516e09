// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the history file: the checks of what lies at its name, the layout's version,
// setting a bad file aside and starting a fresh one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/sqlite_own_files.h"

namespace {
// The file itself, then its log, its shared memory and its journal, which SQLite keeps
// beside it under these suffixes.
constexpr std::array<const char*, 4> AllSuffixes{"", "-wal", "-shm", "-journal"};
constexpr int SetAsideNames = 1000;
// Looks at the names again after another user's file was found in the way, or was planted
// in the moment between a look and the open; past this the game plays without history.
constexpr int OpenAttempts = 4;
// A writer waits this long for the other program's transaction before it gives up for now.
constexpr int BusyTimeoutMs = 250;
constexpr int BusyRetryMs = 5;
// No text this game writes comes near this (a name holds 9 characters, a deal's course a
// few thousand decisions at most); a longer one is read as damage, at once.
constexpr int MaxTextBytes = 256 * 1024;

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Renames without replacing what is there; a link is renamed itself, never followed.
bool RenameNew(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace

std::string THistoryStore::FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool THistoryStore::Damaging(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT || primary == SQLITE_TOOBIG;
}

THistoryStore::THistoryStore(std::string path) : path_(std::move(path)) { Open(); }

THistoryStore::~THistoryStore() {
  if (inBatch_) EndBatch();
  Flush();
}

// A name that cannot be looked at (a folder that may not be searched) counts as free:
// opening it then fails on its own.
THistoryStore::TEntry THistoryStore::Look(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return TEntry::Free;
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() ? TEntry::Own : TEntry::Stranger;
}

std::optional<std::string> THistoryStore::Stranger() const {
  for (const char* suffix : AllSuffixes) {
    if (Look(path_ + suffix) == TEntry::Stranger) return path_ + suffix;
  }
  return std::nullopt;
}

// All four names are looked at before anything is moved: the player's own history moves
// only for its own faults, never for another user's file beside it.
void THistoryStore::Open() {
  if (!OpenOnlyOwnFilesInSqlite()) {
    Notice(THistoryNotice::TKind::Unwritable, FolderOf(path_));
    return;
  }
  bool setAside = false;  // a second damaged file is not the file's fault
  for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
    if (const std::optional<std::string> stranger = Stranger()) {
      const bool history = *stranger == path_;
      const std::optional<std::string> moved = MoveAside(history ? nullptr : stranger->c_str() + path_.size());
      if (!moved) {
        Notice(THistoryNotice::TKind::Stranger, *stranger);
        return;
      }
      Notice(history ? THistoryNotice::TKind::SetAside : THistoryNotice::TKind::StrangerSetAside, *moved);
      continue;
    }
    switch (TryOpen()) {
      case TOpened::Open:
        return;
      case TOpened::Damaged:
        Close();
        if (setAside || !SetAside()) {
          Notice(THistoryNotice::TKind::Unwritable, FolderOf(path_));
          return;
        }
        setAside = true;
        break;
      case TOpened::Unwritable:
        Close();
        // Planted in the moment between the look and the open: SQLite refused it.
        if (Stranger()) break;
        const THistoryNotice refusal = Refusal();
        Notice(refusal.Kind, refusal.Detail);
        return;
    }
  }
  Close();
  Notice(THistoryNotice::TKind::Stranger, Stranger().value_or(path_));
}

// The player's own file that he may not write refused; otherwise the folder did.
THistoryNotice THistoryStore::Refusal() const {
  for (const char* suffix : AllSuffixes) {
    const std::string name = path_ + suffix;
    if (Look(name) == TEntry::Own && ::access(name.c_str(), W_OK) != 0)
      return {THistoryNotice::TKind::FileUnwritable, name};
  }
  return {THistoryNotice::TKind::Unwritable, FolderOf(path_)};
}

// Before the first statement: a file's schema runs nothing of its own (no trigger, no view,
// no function it names), and no text is read back longer than any this game writes.
bool THistoryStore::Configure() {
  sqlite3* db = db_.get();
  int done = 0;
  const bool configured = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &done) == SQLITE_OK && done == 1 &&
                          sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &done) == SQLITE_OK && done == 0 &&
                          sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &done) == SQLITE_OK && done == 0 &&
                          sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &done) == SQLITE_OK && done == 0;
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, MaxTextBytes);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  return configured;
}

THistoryStore::TOpened THistoryStore::TryOpen() {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(
      path_.c_str(), &db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      "unix");
  db_.reset(db);
  if (opened != SQLITE_OK) return Damaging(opened) ? TOpened::Damaged : TOpened::Unwritable;
  if (!Configure()) return TOpened::Unwritable;
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  if (sqlite3_db_readonly(db, "main") == 1) return TOpened::Unwritable;
  // Nothing is written to a file before it is known to be this game's history.
  const TOpened state = BringUpToDate();
  if (state != TOpened::Open) return state;
  // The log lets a reader and a writer, and two programs, work without blocking each
  // other; NORMAL still keeps every committed deal when the program is killed.
  if (!Prepare()) return TOpened::Damaged;
  const int logged = SwitchToLog(db);
  if (logged != SQLITE_OK) return Damaging(logged) ? TOpened::Damaged : TOpened::Unwritable;
  return TOpened::Open;
}

// Switching to the log needs the file alone for a moment, and SQLite does not wait for a
// second program that opens the file at the same time: it answers busy at once. Waits
// as long as for any other lock.
int THistoryStore::SwitchToLog(sqlite3* db) {
  int code = SQLITE_BUSY;
  for (int waited = 0; waited <= BusyTimeoutMs; waited += BusyRetryMs) {
    code = Execute(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    if ((code & 0xff) != SQLITE_BUSY) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(BusyRetryMs));
  }
  return code;
}

THistoryStore::TOpened THistoryStore::BringUpToDate() {
  sqlite3* db = db_.get();
  const auto classify = [](int code) { return Damaging(code) ? TOpened::Damaged : TOpened::Unwritable; };
  if (const int code = Execute(db, "BEGIN IMMEDIATE"); code != SQLITE_OK) return classify(code);
  const std::optional<int64_t> application = QueryInteger(db, "PRAGMA application_id");
  const std::optional<int64_t> version = QueryInteger(db, "PRAGMA user_version");
  const std::optional<int64_t> objects = QueryInteger(db, "SELECT count(*) FROM sqlite_schema");
  TOpened state = TOpened::Open;
  if (!application || !version || !objects) {
    state = classify(sqlite3_extended_errcode(db));
  } else if (*application == HistoryApplicationId) {
    if (*version < 1 || *version > HistorySchemaVersion) {
      state = TOpened::Damaged;  // a newer program's file
    } else if (!HoldsLayout(db, *version)) {
      // Anything of its own in the file (a trigger, a view, a changed table) could act on
      // every deal written or read: the file is no history of this game's.
      const int code = sqlite3_errcode(db);
      state = code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW ? TOpened::Damaged : classify(code);
    }
  } else if (*application != 0 || *version != 0 || *objects != 0) {
    state = TOpened::Damaged;  // another program's database
  }
  if (state == TOpened::Open) {
    const int64_t from = *application == HistoryApplicationId ? *version : 0;
    for (int64_t step = from; step < HistorySchemaVersion && state == TOpened::Open; ++step) {
      if (const int code = Execute(db, HistoryUpgrades[static_cast<std::size_t>(step)]); code != SQLITE_OK)
        state = classify(code);
    }
    const std::string mark = "PRAGMA application_id=" + std::to_string(HistoryApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(HistorySchemaVersion) + ';';
    if (state == TOpened::Open && from < HistorySchemaVersion) {
      if (const int code = Execute(db, mark.c_str()); code != SQLITE_OK) state = classify(code);
    }
  }
  if (state != TOpened::Open) {
    Execute(db, "ROLLBACK");
    return state;
  }
  if (const int code = Execute(db, "COMMIT"); code != SQLITE_OK) return classify(code);
  return TOpened::Open;
}

// Every statement the store runs, prepared once; a file of this game's mark that lacks a
// table or a column fails here and counts as damaged.
bool THistoryStore::Prepare() {
  sqlite3* db = db_.get();
  begin_ = TStatement(db, "BEGIN IMMEDIATE");
  commit_ = TStatement(db, "COMMIT");
  rollback_ = TStatement(db, "ROLLBACK");
  insertPlayer_ = TStatement(db, "INSERT INTO players(name) VALUES(?1) ON CONFLICT(name) DO NOTHING");
  selectPlayer_ = TStatement(db, "SELECT id FROM players WHERE name = ?1");
  insertGame_ = TStatement(db,
                           "INSERT INTO games(started_at, players, start_money, min_bet, max_bet, human) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  insertDeal_ = TStatement(db,
                           "INSERT INTO deals(game, played_at, svara_deal, resumed, dealer, pot, ending, winner, "
                           "svara_seats, human_joined, course) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  insertSeat_ = TStatement(db,
                           "INSERT INTO deal_seats(deal, seat, player, money_before, money_after, hand, points, "
                           "shown) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  addTotals_ = TStatement(db,
                          "UPDATE players SET deals = deals + ?2, deals_won = deals_won + ?3, svaras = svaras + ?4, "
                          "svaras_won = svaras_won + ?5, money_won = money_won + ?6, money_lost = money_lost + ?7, "
                          "biggest_pot = max(biggest_pot, ?8), best_hand = max(best_hand, ?9) WHERE id = ?1");
  gameOver_ = TStatement(db, "UPDATE games SET result = ?2 WHERE id = ?1");
  humanGames_ = TStatement(db,
                           "UPDATE players SET games_won = games_won + ?2, games_lost = games_lost + ?3 "
                           "WHERE id = ?1");
  page_ = TStatement(db,
                     "SELECT d.id, d.played_at, d.pot, d.ending, d.svara_seats, "
                     "(SELECT p.name FROM deal_seats s JOIN players p ON p.id = s.player "
                     "WHERE s.deal = d.id AND s.seat = d.winner), "
                     "(SELECT s.money_after - s.money_before FROM deal_seats s WHERE s.deal = d.id AND s.seat = 0) "
                     "FROM deals d WHERE d.id < ?1 ORDER BY d.id DESC LIMIT ?2");
  deal_ = TStatement(db,
                     "SELECT d.played_at, d.svara_deal, d.resumed, d.dealer, d.pot, d.ending, d.winner, "
                     "d.svara_seats, d.human_joined, d.course, g.started_at, g.players, g.start_money, g.min_bet, "
                     "g.max_bet FROM deals d JOIN games g ON g.id = d.game WHERE d.id = ?1");
  dealSeats_ = TStatement(db,
                          "SELECT s.seat, p.name, s.money_before, s.money_after, s.hand, s.points, s.shown "
                          "FROM deal_seats s JOIN players p ON p.id = s.player WHERE s.deal = ?1 ORDER BY s.seat");
  totals_ = TStatement(db,
                       "SELECT name, deals, deals_won, svaras, svaras_won, money_won, money_lost, biggest_pot, "
                       "best_hand, games_won, games_lost FROM players ORDER BY name");
  for (const TStatement* statement :
       {&begin_, &commit_, &rollback_, &insertPlayer_, &selectPlayer_, &insertGame_, &insertDeal_, &insertSeat_,
        &addTotals_, &gameOver_, &humanGames_, &page_, &deal_, &dealSeats_, &totals_}) {
    if (!statement->Ready()) return false;
  }
  return true;
}

// The file and its log move together: a fresh file must never take up an old log.
std::optional<std::string> THistoryStore::MoveAside(const char* suffixAlone) {
  for (int n = 1; n <= SetAsideNames; ++n) {
    const std::string name = path_ + ".old" + (n == 1 ? std::string() : '-' + std::to_string(n));
    bool taken = false;
    for (const char* suffix : AllSuffixes) taken = taken || Exists(name + suffix);
    if (taken) continue;
    bool moved = false, clash = false;
    for (const char* suffix : AllSuffixes) {
      if ((suffixAlone != nullptr && std::strcmp(suffix, suffixAlone) != 0) || !Exists(path_ + suffix)) continue;
      if (RenameNew(path_ + suffix, name + suffix)) {
        moved = true;
      } else if (errno == EEXIST && !moved) {
        clash = true;  // taken in the moment between: the next name
        break;
      } else {
        return std::nullopt;
      }
    }
    if (clash) continue;
    // Nothing to move: what stands in the way is not a file of this folder.
    if (!moved) return std::nullopt;
    return name + (suffixAlone != nullptr ? suffixAlone : "");
  }
  return std::nullopt;
}

bool THistoryStore::SetAside() {
  const std::optional<std::string> moved = MoveAside();
  if (moved) Notice(THistoryNotice::TKind::SetAside, *moved);
  return moved.has_value();
}

void THistoryStore::Close() {
  for (TStatement* statement :
       {&begin_, &commit_, &rollback_, &insertPlayer_, &selectPlayer_, &insertGame_, &insertDeal_, &insertSeat_,
        &addTotals_, &gameOver_, &humanGames_, &page_, &deal_, &dealSeats_, &totals_}) {
    *statement = TStatement();
  }
  db_.reset();
  ForgetIds();
  inBatch_ = false;
}

void THistoryStore::Notice(THistoryNotice::TKind kind, std::string detail) {
  if (std::find(told_.begin(), told_.end(), kind) != told_.end()) return;
  told_.push_back(kind);
  notices_.push_back({kind, std::move(detail)});
  if (onNotice_) onNotice_();
}

std::vector<THistoryNotice> THistoryStore::TakeNotices() { return std::exchange(notices_, {}); }

void THistoryStore::Failed(int code) {
  if (!Damaging(code)) return;
  Close();
  if (SetAside()) {
    Open();
  } else {
    Notice(THistoryNotice::TKind::Unwritable, FolderOf(path_));
  }
}
