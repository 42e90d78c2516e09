// SPDX-License-Identifier: GPL-3.0-or-later
// The table's words without a window: the program and its presenter, driven as the
// window drives them, with every box and question recorded.
#include "game/table_presenter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/chances.h"
#include "engine/table_session.h"
#include "game/program_view.h"
#include "game/table_sound.h"
#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "settings/ini_file.h"
#include "settings/table_options.h"
#include "tests/engine/stacked_deck.h"

namespace {

constexpr std::string_view Weak = "10C JD QS";    // 10: a computer drops it
constexpr std::string_view Hand21 = "AS KS 10H";  // 21: a computer bets it in the first set
constexpr std::string_view Other21 = "AH KH 10S";

struct Recorder final : TUserInteraction, TProgramView {
  std::vector<std::string> shown;
  const TTablePresenter* table = nullptr;
  std::string pointsUnderOptions;  // the points line when the options last opened
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  bool Ask(const std::string& text, const std::string&, TQuestionIcon) override {
    shown.push_back(text);
    return false;
  }
  void ShowError(const std::string& text) override { shown.push_back(text); }
  std::optional<std::string> ChooseFile(const TFileRequest&) override { return std::nullopt; }
  void TableChanged(TTableChange, int, const TTableMove&) override {}
  void OptionsRequested() override {
    shown.push_back("options");
    if (table) pointsUnderOptions = table->Points();
  }
  void LanguageChanged() override {}
};

// A program in a folder of its own whose settings file holds `ini`, with `players` at the
// table and seat `firstDealer` dealing first.
struct ProgramTable : testing::Test {
  void Start(const std::string& ini, int players, int firstDealer) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::ofstream(folder / "Tarv.ini") << ini;
    program = std::make_unique<TTarvProgram>(folder.string(), run, static_cast<TUserInteraction&>(recorder));
    program->SetView(&recorder);
    GameSettings options = program->Settings();
    options.Players = players;
    random.Script(firstDealer);
    ASSERT_TRUE(program->ApplyOptions(options, false));
  }
  void TearDown() override {
    program.reset();
    std::filesystem::remove_all(folder);
  }

  // The next normal deal hands these out, dealer first; nobody bluffs.
  void ScriptDeal(std::initializer_list<std::string_view> hands) {
    StackDeck(random, program->Session().Game().Deck, Concat(hands));
    for (std::size_t i = 0; i < hands.size(); ++i) random.Script(0);
  }

  TRandom random{7};
  TSteppingClock clock{1'700'000'000};
  TRunContext run{random, clock};
  Recorder recorder;
  std::filesystem::path folder;
  std::unique_ptr<TTarvProgram> program;
};

// The bet box shows the human's own stake until a seat bets: then the current bet, also
// when he raised it while a watched computer seat waited to act.
TEST_F(ProgramTable, ARaiseShownDuringAWaitGivesWayToTheNextBet) {
  Start("[Options]\nLang=0\n[Table]\nWatchComputers=1\n", 3, 2);
  TTablePresenter& table = program->Table();
  ScriptDeal({Weak, Hand21, Other21});  // seat 2 deals to the human first
  table.Deal();
  table.Play();
  ASSERT_EQ(table.WaitingSeat(), 1);
  table.RaiseStake();
  EXPECT_EQ(table.Bet(), "2");

  table.EndWait();
  EXPECT_EQ(table.SeatLabel(1), "My bet 1 peso");
  EXPECT_EQ(table.Bet(), "1");
  EXPECT_TRUE(recorder.shown.empty());
}

struct SoundRecorder final : TSoundOutput {
  void Play(TTableSound sound) override { heard.push_back(sound); }
  std::vector<TTableSound> heard;
};

// Each step asks for its own sound, in the order play takes the steps; with the sounds
// off nothing is asked for.
TEST_F(ProgramTable, EachStepAsksForItsSound) {
  using S = TTableSound;
  struct Case {
    const char* name;
    int players;
    std::vector<std::string_view> hands;  // dealt from the human, who deals
    void (TTablePresenter::*command)();   // the human's command after the deal
    std::vector<S> afterDeal, afterCommand;
  };
  const Case cases[] = {
      {"drops to the dealer",
       4,
       {"AC AD AH", Weak, "10D JH KS", "10H JS KC"},
       nullptr,
       {S::Deal, S::Drop, S::Drop, S::Drop, S::PotWon},
       {}},
      {"a bet, then an open", 2, {"AC AD AH", Hand21}, &TTablePresenter::Open, {S::Deal, S::Bet}, {S::Open, S::PotWon}},
      {"a bet, then a drop", 2, {"AC AD AH", Hand21}, &TTablePresenter::Drop, {S::Deal, S::Bet}, {S::Drop, S::PotWon}},
      {"a Svara", 2, {"JC QC AD", "JD QD AH"}, &TTablePresenter::Open, {S::Deal, S::Bet}, {S::Open, S::Svara}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    Start("[Options]\nLang=0\n[Table]\nSounds=1\n", c.players, 0);
    SoundRecorder sounds;
    program->SetSoundOutput(&sounds);
    TTablePresenter& table = program->Table();
    std::vector<Card> deck;
    for (std::string_view hand : c.hands) {
      for (const Card& card : CardsNamed(hand)) deck.push_back(card);
    }
    StackDeck(random, program->Session().Game().Deck, deck);
    for (std::size_t i = 0; i < c.hands.size(); ++i) random.Script(0);
    table.Deal();
    EXPECT_EQ(sounds.heard, c.afterDeal);
    sounds.heard.clear();
    if (c.command) (table.*c.command)();
    EXPECT_EQ(sounds.heard, c.afterCommand);

    program->SetSounds(false);
    sounds.heard.clear();
    table.Deal();
    EXPECT_TRUE(sounds.heard.empty());
    program->SetSoundOutput(nullptr);
  }
}

// The computer players come from [Table] ComputerPlayers; a new choice is stored and plays
// from the next deal. The easy player bets a hand of 10 points in the first set, the
// classic one drops it.
TEST_F(ProgramTable, TheChosenComputerPlayersPlayFromTheNextDeal) {
  Start("[Options]\nLang=0\n[Table]\nComputerPlayers=0\n", 2, 1);
  TTablePresenter& table = program->Table();
  ScriptDeal({Weak, Hand21});  // seat 1 deals to the human first
  table.Deal();
  program->SetComputerPlayers(TPlayerKind::Classic);
  table.Play();
  EXPECT_EQ(table.SeatLabel(1), "My bet 1 peso");
  EXPECT_EQ(ReadTableOptions(TIniFile((folder / "Tarv.ini").string())).ComputerPlayers, TPlayerKind::Classic);

  table.Drop();  // seat 1 wins and deals again
  ScriptDeal({Weak, Hand21});
  table.Deal();
  table.Play();
  EXPECT_EQ(table.SeatLabel(1), "Drop");
}

// The strong player draws from a generator of its seat's own, never from the one that
// shuffles: its decision leaves the run's generator where the deal left it.
TEST_F(ProgramTable, TheStrongPlayerDrawsNothingFromTheShufflingGenerator) {
  Start("[Options]\nLang=0\n[Table]\nComputerPlayers=2\n", 2, 1);
  TTablePresenter& table = program->Table();
  ScriptDeal({Other21, Hand21});  // seat 1 deals to the human first
  table.Deal();
  TRandom untouched = random;
  table.Play();  // seat 1, strong, decides
  EXPECT_NE(table.SeatLabel(1), "");
  EXPECT_EQ(random.Draw(), untouched.Draw());
}

// With the hint on, the human's points line also tells his chances against the seats still
// in, worked out again when one drops; turned off, the line is the classic one at once.
TEST_F(ProgramTable, ChancesHintFollowsTheSeatsStillIn) {
  const std::array<Card, 3> hand21{CardsNamed(Hand21)[0], CardsNamed(Hand21)[1], CardsNamed(Hand21)[2]};
  const auto hint = [&hand21](int opponents, std::string_view win, std::string_view tie) {
    const TChances chances = ShowdownChances(hand21, opponents);
    std::ostringstream line;
    line << '\r' << win << ' ' << WholePercent(chances.Win) << "%, " << tie << ' ' << WholePercent(chances.Tie) << '%';
    return line.str();
  };
  ASSERT_NE(hint(2, "", ""), hint(1, "", ""));
  struct Case {
    const char* ini;
    std::string points, win, tie;
  };
  const Case cases[] = {
      {"[Options]\nLang=0\n[Table]\nChancesHint=1\n", "You have: 21", "win", "Svara"},
      {"[Options]\nLang=1\n[Table]\nChancesHint=1\n", "Ваши очки: 21", "выигрыш", "свара"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    TearDown();
    Start(c.ini, 3, 2);
    TTablePresenter& table = program->Table();
    ScriptDeal({Other21, Hand21, Weak});  // seat 2 deals, to itself first
    table.Deal();
    EXPECT_EQ(table.Points(), c.points + hint(2, c.win, c.tie));
    table.Play();  // seat 1 drops, seat 2 bets
    EXPECT_EQ(table.Points(), c.points + hint(1, c.win, c.tie));

    program->SetChancesHint(false);
    EXPECT_EQ(table.Points(), c.points);
    EXPECT_FALSE(ReadTableOptions(TIniFile((folder / "Tarv.ini").string())).ChancesHint);
  }
}

// The chances belong to the deal: once it is over, at its show-down or given up as the
// game ends in it, the points line is the classic one, also under the options.
TEST_F(ProgramTable, ChancesHintEndsWithTheDeal) {
  struct Case {
    const char* name;
    const char* ini;
    void (TTablePresenter::*command)();  // the human's command after the deal
    std::string points;
  };
  const Case cases[] = {
      {"show-down", "[Options]\nLang=0\n[Table]\nChancesHint=1\n", &TTablePresenter::Open, "You have: 77"},
      {"game over in the deal", "[Options]\nLang=0\nMoney=5\nMinBet=2\nMaxBet=5\n[Table]\nChancesHint=1\n", nullptr,
       "You have: 77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    Start(c.ini, 2, 0);
    recorder.table = &program->Table();
    TTablePresenter& table = program->Table();
    ScriptDeal({"AC AD AH", Hand21});  // the human deals; seat 1 bets
    table.Deal();
    if (c.command) {
      EXPECT_NE(table.Points(), c.points);
      (table.*c.command)();
    } else {
      EXPECT_EQ(recorder.pointsUnderOptions, c.points);
    }
    EXPECT_FALSE(program->Table().DealRunning());
    EXPECT_EQ(table.Points(), c.points);
  }
}

}  // namespace
