// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the deal history as its file tarv.db: opening it (set aside or
// taken), reading the history window's pages, every deal they list and the figures of all
// games, and writing a deal, must neither crash nor hang, whatever the file holds.
// An input that starts with "--plant\n" is SQL instead, run on a real history as another
// program would before the game opens it: schema objects of its own (triggers, views,
// indexes, changed tables), huge texts, rows of any kind.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "history/history_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tarv-history-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

TDealRecord OneDeal() {
  TDealRecord deal;
  deal.Game = {1, 1, 2, 50, 1, 5};
  deal.Winner = 0;
  deal.Pot = 2;
  deal.Course = {{1, TDecisionKind::Drop, 0}};
  for (std::size_t i = 0; i < 2; ++i) {
    deal.Seats[i] = {"Ann", true, true, 50, i == 0 ? 51 : 49, {Card{0, 0, 11}, Card{1, 1, 10}, Card{2, 2, 10}},
                     21,    false};
  }
  return deal;
}

constexpr std::string_view PlantMark = "--plant\n";
// Bounds on what the planting SQL may do, so that each input stays quick: the store itself
// must refuse far less than this.
constexpr int PlantedTextBytes = 4 << 20;
constexpr int PlantSteps = 2'000'000;

// Only the history file itself: nothing attached, nothing written elsewhere.
int OnlyTheFile(void*, int action, const char* what, const char*, const char*, const char*) {
  if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return SQLITE_DENY;
  if (action == SQLITE_PRAGMA && what != nullptr) {
    const std::string_view pragma(what);
    if (pragma.find("directory") != std::string_view::npos) return SQLITE_DENY;
  }
  return SQLITE_OK;
}

// A history of a few deals, then the input's SQL, one statement at a time. No database may
// be attached, which also keeps VACUUM from writing any other file.
void Plant(const std::string& db, std::string_view sql) {
  {
    THistoryStore store(db);
    for (int i = 0; i < 3; ++i) store.RecordDeal(OneDeal());
  }
  sqlite3* other = nullptr;
  if (sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return;
  }
  sqlite3_limit(other, SQLITE_LIMIT_LENGTH, PlantedTextBytes);
  sqlite3_limit(other, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_set_authorizer(other, OnlyTheFile, nullptr);
  int steps = 0;
  sqlite3_progress_handler(
      other, 1000, [](void* count) { return ++*static_cast<int*>(count) * 1000 > PlantSteps ? 1 : 0; }, &steps);
  const std::string text(sql);
  const char* next = text.c_str();
  while (*next != '\0' && steps * 1000 <= PlantSteps) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(other, next, -1, &statement, &tail) != SQLITE_OK || tail == next) {
      sqlite3_finalize(statement);
      break;
    }
    next = tail;
    if (statement == nullptr) continue;
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(other);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const std::string db = (folder / "tarv.db").string();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with(PlantMark)) {
    Plant(db, input.substr(PlantMark.size()));
  } else {
    std::ofstream(db, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
  }

  THistoryStore store(db);
  int64_t before = 0;
  for (int page = 0; page < 3; ++page) {
    const std::vector<THistoryRow> rows = store.DealsBefore(before, 50);
    if (rows.empty()) break;
    for (const THistoryRow& row : rows) store.Deal(row.Id);
    before = rows.back().Id;
  }
  store.Totals();
  store.RecordDeal(OneDeal());
  store.TakeNotices();
  return 0;
}
