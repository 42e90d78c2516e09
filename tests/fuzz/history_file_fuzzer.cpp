// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the deal history as its file tarv.db: opening it (set aside or
// taken), reading the history window's pages, every deal they list and the figures of all
// games, and writing a deal, must neither crash nor hang, whatever the file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fs::path& folder = Folder();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const std::string db = (folder / "tarv.db").string();
  std::ofstream(db, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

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
