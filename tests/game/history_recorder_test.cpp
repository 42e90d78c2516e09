// SPDX-License-Identifier: GPL-3.0-or-later
// What the recorder makes of a session's reports: every deal once, its money, its course
// and its end adding up; and the program's memory across runs: the deal history and
// the game to continue.
#include "game/history_recorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>

#include "engine/observer_fan_out.h"
#include "engine/table_session.h"
#include "game/program_view.h"
#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "settings/user_data_folder.h"

namespace {

struct Deals final : TDealSink {
  void RecordDeal(const TDealRecord& deal) override { All.push_back(deal); }
  void RecordGameOver(const TGameRecord&, const std::string& human, int32_t state) override {
    Over.emplace_back(human, state);
  }
  std::vector<TDealRecord> All;
  std::vector<std::pair<std::string, int32_t>> Over;
};

int64_t Paid(const TDealRecord& deal) {
  return std::accumulate(deal.Course.begin(), deal.Course.end(), int64_t{0},
                         [](int64_t sum, const TDecisionRecord& step) { return sum + step.Amount; });
}

int64_t Gains(const TDealRecord& deal) {
  return std::accumulate(deal.Seats.begin(), deal.Seats.end(), int64_t{0},
                         [](int64_t sum, const TSeatRecord& seat) { return sum + seat.Gain(); });
}

// Whole games with every seat played by the computer: each deal's stakes, decisions and
// pot, and its money before and after, must agree.
TEST(HistoryRecorderTest, EveryDealOfWholeGamesAddsUp) {
  TSteppingClock clock(11);
  TRandom random(11);
  TRunContext run{random, clock};
  TQuietObserver quiet;
  TObserverFanOut observers(quiet);
  const TTableLimits limits{.Players = 4, .StartMoney = 30, .MinBet = 1, .MaxBet = 5};
  TTableSession session(limits, run, observers);
  session.SetRoles(ComputerTable(TPlayerKind::Classic));
  TSystemClock historyClock;
  Deals deals;
  THistoryRecorder recorder(
      session, [](int seat) { return "Seat " + std::to_string(seat); }, historyClock, deals);
  observers.AddListener(recorder);

  int64_t games = 0;
  for (; games < 3; ++games) {
    session.NewGame(limits);
    while (session.Game().GameOverState() == GameOn || session.Game().SvaraPending) session.Deal(0);
  }
  ASSERT_EQ(static_cast<int64_t>(deals.All.size()), session.Game().GamesPlayed);
  EXPECT_EQ(static_cast<int64_t>(deals.Over.size()), games);
  int32_t tiedPot = 0;
  for (const TDealRecord& deal : deals.All) {
    SCOPED_TRACE(testing::Message() << "deal of pot " << deal.Pot);
    ASSERT_TRUE(deal.Ended());
    EXPECT_FALSE(deal.Resumed);
    EXPECT_EQ(deal.Seats[4].Seated, false);
    EXPECT_EQ(deal.Seats[1].Name, "Seat 1");
    const int dealt = static_cast<int>(
        std::count_if(deal.Seats.begin(), deal.Seats.end(), [](const TSeatRecord& s) { return s.Dealt; }));
    // A normal deal's pot is its stakes and its decisions; a re-deal's starts at the tie's.
    EXPECT_EQ(deal.Pot, (deal.SvaraDeal ? tiedPot : dealt * limits.MinBet) + Paid(deal));
    const int64_t carried = deal.SvaraDeal ? tiedPot : 0;
    EXPECT_EQ(Gains(deal), deal.Ending == TDealEnding::Won ? carried : carried - deal.Pot);
    if (deal.Ending == TDealEnding::Won) {
      ASSERT_GE(deal.Winner, 0);
      EXPECT_TRUE(deal.Seats[static_cast<std::size_t>(deal.Winner)].Dealt);
    } else {
      EXPECT_GE(std::popcount(deal.SvaraSeats), 2);
    }
    // At an Open every seat shown has its points, and no one shown beats the winner.
    if (!deal.Course.empty() && deal.Course.back().Kind == TDecisionKind::Open && deal.Winner >= 0) {
      for (const TSeatRecord& seat : deal.Seats) {
        if (seat.Shown) {
          EXPECT_LE(seat.Points, deal.Seats[static_cast<std::size_t>(deal.Winner)].Points);
        }
      }
    }
    tiedPot = deal.Ending == TDealEnding::Svara ? deal.Pot : 0;
  }
}

TEST(HistoryRecorderTest, DealGivenUpIsRecordedWithWhy) {
  TSteppingClock clock(5);
  TRandom random(5);
  TRunContext run{random, clock};
  TQuietObserver quiet;
  TObserverFanOut observers(quiet);
  TTableSession session(TTableLimits{}, run, observers);
  TSystemClock historyClock;
  Deals deals;
  THistoryRecorder recorder(
      session, [](int) { return std::string("x"); }, historyClock, deals);
  observers.AddListener(recorder);
  for (const TDealStop why : {TDealStop::NewGame, TDealStop::Exit}) {
    session.Deal(0);  // the computers play up to the human's turn
    ASSERT_TRUE(session.Game().DealActive);
    EXPECT_TRUE(recorder.GameUnderway());
    session.StopDeal(why);
  }
  ASSERT_EQ(deals.All.size(), 2u);
  EXPECT_EQ(deals.All[0].Ending, TDealEnding::NewGame);
  EXPECT_EQ(deals.All[1].Ending, TDealEnding::Exit);
  EXPECT_EQ(deals.All[1].Seats[0].MoneyBefore, deals.All[0].Seats[0].MoneyAfter);
  session.StopDeal();  // no deal runs: nothing more to record
  EXPECT_EQ(deals.All.size(), 2u);
}

// The program, run twice in one folder as a player would.
struct Quiet final : TUserInteraction, TProgramView {
  std::vector<std::string> shown;
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  bool Ask(const std::string&, const std::string&, TQuestionIcon) override { return true; }
  void ShowError(const std::string& text) override { shown.push_back(text); }
  std::optional<std::string> ChooseFile(const TFileRequest&) override { return std::nullopt; }
  void TableChanged(TTableChange, int, const TTableMove&) override {}
  void OptionsRequested() override {}
  void LanguageChanged() override {}
  // Every question of the table is answered Yes, as soon as it waits.
  void QuestionWaiting() override { table->Answer(true); }
  TTablePresenter* table = nullptr;
};

struct ProgramMemory : testing::Test {
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-memory-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::unique_ptr<TTarvProgram> Run(const std::string& ini = "[Options]\nLang=0\n") {
    std::ofstream(folder / "Tarv.ini") << ini;
    auto program = std::make_unique<TTarvProgram>(folder.string(), run, static_cast<TUserInteraction&>(ui));
    program->SetView(&ui);
    ui.table = &program->Table();
    program->Begin();
    return program;
  }

  TRandom random{3};
  TSteppingClock clock{1'700'000'000};
  TRunContext run{random, clock};
  Quiet ui;
  std::filesystem::path folder;
};

TEST_F(ProgramMemory, GameClosedMidDealContinuesAsItWas) {
  struct Table {
    int32_t Pot = 0;
    int Current = -1;
    std::array<int32_t, SeatSlots> Money{};
    std::array<std::array<Card, 4>, SeatSlots> Hands{};
    static Table Of(const TCardGameTarv& game) {
      Table table{game.Pot, game.SeatIndexOf(game.Current), {}, {}};
      for (std::size_t i = 0; i < SeatSlots; ++i) {
        table.Money[i] = game.Seats[i].Money;
        std::copy(game.Seats[i].Hand.Cards.begin(), game.Seats[i].Hand.Cards.end(), table.Hands[i].begin());
      }
      return table;
    }
    bool operator==(const Table&) const = default;
  };
  Table before;
  {
    auto program = Run();
    program->Table().Deal();
    program->Table().Play();
    ASSERT_TRUE(program->Session().Game().DealActive);
    before = Table::Of(program->Session().Game());
    program->Close();
    EXPECT_EQ(program->History().DealsBefore(0, 5).at(0).Ending, TDealEnding::Exit);
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(folder / "lastgame.sav"));
  auto program = Run();
  program->ContinueLastGame();
  EXPECT_TRUE(program->Session().Game().DealActive);
  EXPECT_TRUE(Table::Of(program->Session().Game()) == before);
  EXPECT_TRUE(ui.shown.empty());

  // The figures of all games count what the human paid before the close too: what every
  // deal listed cost him, the part given up at the close included.
  program->Table().Drop();
  ASSERT_FALSE(program->Session().Game().DealActive);
  program->History().Flush();
  int64_t net = 0;
  for (const THistoryRow& row : program->History().DealsBefore(0, 10)) net += row.HumanGain.value_or(0);
  ASSERT_LT(program->History().DealsBefore(0, 10).back().HumanGain.value_or(0), 0);  // paid before the close
  const std::vector<TPlayerTotals> totals = program->History().Totals();
  const auto human = std::find_if(totals.begin(), totals.end(),
                                  [&](const TPlayerTotals& t) { return t.Name == program->Words().Name(0); });
  ASSERT_NE(human, totals.end());
  EXPECT_EQ(human->Deals, 1);
  EXPECT_EQ(human->MoneyWon - human->MoneyLost, net);
}

TEST_F(ProgramMemory, NothingToContinueIsSaidInTheLanguage) {
  auto program = Run("[Options]\nLang=1\n");
  program->ContinueLastGame();
  EXPECT_EQ(ui.shown, std::vector<std::string>{"Нет игры, которую можно продолжить."});
}

TEST_F(ProgramMemory, DamagedHistoryIsToldOnceAndTheGamePlays) {
  std::ofstream(folder / "tarv.db") << "not a database at all, but long enough to be read as one........";
  for (const char* lang : {"0", "1"}) {
    ui.shown.clear();
    auto program = Run(std::string("[Options]\nLang=") + lang + "\n");
    program->Table().Deal();
    program->Close();
    if (std::string(lang) == "0") {
      const std::string told = "The history of deals could not be read; it is kept as " +
                               (folder / "tarv.db.old").string() + "\rA new history is started.";
      EXPECT_EQ(ui.shown, std::vector<std::string>{told});
    } else {
      EXPECT_TRUE(ui.shown.empty());  // the fresh file of the first run is whole
    }
    EXPECT_FALSE(program->History().DealsBefore(0, 5).empty());
  }
}

TEST_F(ProgramMemory, UnwritableFolderIsToldOnceInRussian) {
  // A folder nobody can write in, root included: one whose name is a file's. The
  // settings are then the defaults, in Russian.
  std::ofstream(folder / "Tarv.ini") << "";
  TTarvProgram program((folder / "Tarv.ini").string(), run, ui);
  program.SetView(&ui);
  ui.table = &program.Table();
  program.Begin();
  program.Table().Deal();
  program.Table().Drop();
  program.Table().Deal();
  program.Close();
  // Told once, though every deal tries; the game to continue cannot be kept there either.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0], "Историю раздач невозможно записать в папку " + (folder / "Tarv.ini").string() +
                             "\rИгра продолжается без неё.");
  EXPECT_EQ(ui.shown[1].rfind((folder / "Tarv.ini" / "lastgame.sav").string() + ": ", 0), 0u);
}

// A history with a trigger of its own is set aside as it is opened, and the player is told
// in his language where it is kept.
TEST_F(ProgramMemory, HostileHistoryIsSetAsideAndToldInTheLanguage) {
  const std::string db = (folder / "tarv.db").string();
  const std::string old = (folder / "tarv.db.old").string();
  const std::pair<const char*, std::string> told[] = {
      {"0", "The history of deals could not be read; it is kept as " + old + "\rA new history is started."},
      {"1", "Историю раздач не удалось прочитать; она сохранена как " + old + "\rНачата новая история."},
  };
  for (const auto& [lang, text] : told) {
    std::filesystem::remove(old);
    THistoryStore(db).RecordDeal({});
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &file), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file, "CREATE TRIGGER wipe AFTER INSERT ON deals BEGIN DELETE FROM deals; END;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);
    ui.shown.clear();
    auto program = Run(std::string("[Options]\nLang=") + lang + "\n");
    EXPECT_EQ(ui.shown, std::vector<std::string>{text}) << lang;
    program->Table().Deal();
    program->Close();
    EXPECT_EQ(program->History().DealsBefore(0, 5).size(), 1u) << lang;
  }
}

// Started in a folder whose name is not UTF-8: the settings, the history and the game to
// continue are all kept there, under the folder's own bytes, and found again.
TEST_F(ProgramMemory, FolderNotUtf8KeepsSettingsAndHistory) {
  const std::filesystem::path odd = folder / "d\xFF\xFE";
  std::filesystem::create_directory(odd);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(odd);
  const std::string here = CurrentFolder();
  std::filesystem::current_path(before);
  ASSERT_EQ(here, odd.string());
  {
    TTarvProgram program(here, run, ui);
    program.SetView(&ui);
    program.Begin();
    GameSettings options = program.Settings();
    options.StartMoney = 77;
    ASSERT_TRUE(program.ApplyOptions(options, false));
    program.Table().Deal();
    program.Close();
  }
  for (const char* name : {"Tarv.ini", "tarv.db", "lastgame.sav"})
    EXPECT_TRUE(std::filesystem::exists(odd / name)) << name;
  TTarvProgram again(here, run, ui);
  EXPECT_EQ(again.Settings().StartMoney, 77);
  EXPECT_FALSE(again.History().DealsBefore(0, 5).empty());
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
