// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "history/deal_record.h"
#include "history/sqlite_statement.h"

// What the player is told about the history file, once each.
struct THistoryNotice {
  enum class TKind {
    SetAside,          // the file was damaged, foreign or of a newer program: kept under Detail's name
    StrangerSetAside,  // a file not the player's own beside the history: kept as Detail, the history untouched
    Stranger,          // a file not the player's own at Detail cannot be moved: no history this run
    FileUnwritable,    // the player's own file Detail may not be written: no history this run
    Unwritable,        // no history can be written in the folder Detail
  };
  TKind Kind;
  std::string Detail;
};

// One line of the history window.
struct THistoryRow {
  int64_t Id = 0;
  int64_t PlayedAt = 0;
  int32_t Pot = 0;
  TDealEnding Ending = TDealEnding::Won;
  std::string Winner;  // the winner's name, when the deal had one
  uint8_t SvaraSeats = 0;
  std::optional<int32_t> HumanGain;  // none when the human's seat was not at the table
};

// One name's figures over all the deals that ended, in every game of the file.
struct TPlayerTotals {
  std::string Name;
  int64_t Deals = 0, DealsWon = 0, Svaras = 0, SvarasWon = 0;
  int64_t MoneyWon = 0, MoneyLost = 0, BiggestPot = 0;
  int64_t BestHand = 0;                 // the highest points shown at an Open; 0 when never shown
  int64_t GamesWon = 0, GamesLost = 0;  // as the human
};

// The deal history file (SQLite): opened or created at construction, every deal written
// in a transaction of its own when it ends. The file is read as untrusted: a link, a file
// of another user, a damaged, foreign or newer file, one with anything but this game's
// tables and indexes, is set aside under a new name (never deleted) and a fresh one
// started. SQLite opens only this user's own regular files as the history, its log, its
// journal and its shared memory (see sqlite_own_files.h); another user's file beside the
// history is moved aside alone, and where it cannot be, the game goes on without history,
// as it does where nothing can be written. Every text read back is bounded. Two programs may write one file: a writer
// waits briefly for the other, and what it cannot write yet stays in memory for the next try.
class THistoryStore final : public TDealSink {
 public:
  explicit THistoryStore(std::string path);
  ~THistoryStore() override;
  THistoryStore(const THistoryStore&) = delete;
  THistoryStore& operator=(const THistoryStore&) = delete;

  const std::string& Path() const { return path_; }
  bool Recording() const { return db_ != nullptr; }
  // What happened to the file since the last call: each kind at most once per run.
  std::vector<THistoryNotice> TakeNotices();
  // Called whenever a notice is added, so that it can be told at once.
  void OnNotice(std::function<void()> handler) { onNotice_ = std::move(handler); }

  void RecordDeal(const TDealRecord& deal) override;
  void RecordGameOver(const TGameRecord& game, const std::string& human, int32_t state) override;
  // Groups every write until EndBatch into one transaction (the simulator's games);
  // false when the batch could not be written.
  bool BeginBatch();
  bool EndBatch();
  // Writes what waits; false when something still waits.
  bool Flush();
  std::size_t Waiting() const { return waiting_.size(); }

  // Deals newest first, count of them from the one before beforeId (0: the newest).
  std::vector<THistoryRow> DealsBefore(int64_t beforeId, int count);
  // A whole deal; none when there is no such deal or it cannot be read.
  std::optional<TDealRecord> Deal(int64_t id);
  std::vector<TPlayerTotals> Totals();

 private:
  enum class TOpened { Open, Damaged, Unwritable };
  struct TGameOver {
    TGameRecord Game;
    std::string Human;
    int32_t State;
  };
  using TWrite = std::variant<TDealRecord, TGameOver>;

  enum class TEntry { Free, Own, Stranger };
  static TEntry Look(const std::string& path);
  // The first of the four names that holds what is not the player's own regular file.
  std::optional<std::string> Stranger() const;
  void Open();
  bool Configure();
  TOpened TryOpen();
  static int SwitchToLog(sqlite3* db);
  TOpened BringUpToDate();
  bool Prepare();
  // Moves the file with its side files, or the side file of suffix alone, to the first
  // free set of ".old" names; the name it moved to, none when it could not.
  std::optional<std::string> MoveAside(const char* suffixAlone = nullptr);
  bool SetAside();
  // What refused a file that could not be opened for writing: the file or the folder.
  THistoryNotice Refusal() const;
  void Close();
  void Notice(THistoryNotice::TKind kind, std::string detail);
  // A damaged file is set aside and a fresh one opened.
  void Failed(int code);
  static bool Damaging(int code);
  static std::string FolderOf(const std::string& path);

  int WriteWaiting();
  bool Write(const TWrite& write);
  bool WriteDeal(const TDealRecord& deal);
  bool WriteGameOver(const TGameOver& over);
  bool WriteTotals();
  std::optional<int64_t> PlayerId(const std::string& name);
  std::optional<int64_t> GameId(const TGameRecord& game, const std::string& human);
  void ForgetIds();

  std::string path_;
  TSqliteConnection db_;
  std::vector<TWrite> waiting_;
  std::vector<THistoryNotice> notices_;
  std::function<void()> onNotice_;
  std::vector<THistoryNotice::TKind> told_;
  bool inBatch_ = false;
  bool batchFailed_ = false;

  std::unordered_map<std::string, int64_t> playerIds_;
  std::unordered_map<int64_t, int64_t> gameIds_;  // a run's game serial -> its row
  // What the deals of the open transaction add to each player's figures (by row),
  // written once per player just before it commits.
  std::unordered_map<int64_t, TPlayerTotals> totalsToAdd_;

  TStatement begin_, commit_, rollback_;
  TStatement insertPlayer_, selectPlayer_, insertGame_, insertDeal_, insertSeat_, addTotals_, gameOver_, humanGames_;
  TStatement page_, deal_, dealSeats_, totals_;
};
