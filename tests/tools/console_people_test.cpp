// SPDX-License-Identifier: GPL-3.0-or-later
// Tables of several people through the console's table commands: every command and answer
// by seat, each seat's view of the cards, and the questions that wait for their person.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tools/console_session.h"

namespace {

const std::array<std::string, 5> Names{"Zuru", "Diru", "Zurad", "Dad", "Didud"};

// The five hands of a view@S reply's cards field.
std::vector<std::string> CardsOf(const std::string& reply) {
  std::vector<std::string> hands;
  const std::size_t field = reply.rfind(" cards=");
  if (field == std::string::npos) return hands;
  for (std::size_t at = reply.find('"', field); at != std::string::npos; at = reply.find('"', at + 1)) {
    const std::size_t end = reply.find('"', at + 1);
    hands.push_back(reply.substr(at + 1, end - at - 1));
    at = end;
  }
  return hands;
}

bool Has(const std::string& reply, const std::string& part) { return reply.find(part) != std::string::npos; }

// The console in a folder of its own, as the program runs in the player's folder.
class ConsolePeopleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-people-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    std::filesystem::remove_all(folder_);
  }

  std::string Run(const std::string& line) { return session_.Execute(line).value_or("<nothing>"); }
  std::string View(int seat) { return Run("view@" + std::to_string(seat)); }

  // No seat's view holds a card of another before the show-down opens the hands; the hands
  // shown then are the cards their own seats see.
  void CheckViews(const std::vector<int>& people) {
    std::array<std::vector<std::string>, 5> seen;
    std::array<bool, 5> open{};
    for (const int seat : people) {
      const std::string view = View(seat);
      seen[static_cast<std::size_t>(seat)] = CardsOf(view);
      open[static_cast<std::size_t>(seat)] = Has(view, " open=1 ");
      ASSERT_EQ(seen[static_cast<std::size_t>(seat)].size(), 5u) << view;
    }
    for (const int seat : people) {
      const std::vector<std::string>& hands = seen[static_cast<std::size_t>(seat)];
      for (int other = 0; other < 5; ++other) {
        const std::string& hand = hands[static_cast<std::size_t>(other)];
        if (other == seat || open[static_cast<std::size_t>(seat)]) {
          EXPECT_FALSE(Has(hand, "??")) << "seat " << seat << " sees " << other << ": " << hand;
        } else {
          EXPECT_TRUE(hand.empty() || hand == "?? ?? ??") << "seat " << seat << " sees " << other << ": " << hand;
        }
        const std::vector<std::string>& own = seen[static_cast<std::size_t>(other)];
        if (!hand.empty() && !Has(hand, "??") && !own.empty() && !own[static_cast<std::size_t>(other)].empty()) {
          EXPECT_EQ(hand, own[static_cast<std::size_t>(other)]) << "seat " << seat << " sees " << other;
        }
      }
    }
  }

  // Plays whole games at random until the host's options open; at every step every
  // view is checked, and every other person is refused as not to act.
  void PlayGames(const std::string& table, const std::vector<int>& people, int games, unsigned seed) {
    std::mt19937 choose(seed);
    ASSERT_EQ(Run(table).rfind("view ", 0), 0u);
    int ended = 0;
    for (int step = 0; step < 20000 && ended < games; ++step) {
      ASSERT_NO_FATAL_FAILURE(CheckViews(people));
      int asked = -1, toAct = -1;
      for (const int seat : people) {
        const std::string view = View(seat);
        if (Has(view, "waits ")) asked = seat;
        if (Has(view, "status=\"Now is your turn " + Names[static_cast<std::size_t>(seat)] + "\"")) toAct = seat;
      }
      const int busy = asked >= 0 ? asked : toAct;
      for (const int other : people) {
        if (busy < 0 || other == busy) continue;
        const std::string name = Names[static_cast<std::size_t>(other)];
        EXPECT_TRUE(Has(Run("press@" + std::to_string(other) + " play"), "box \"" + name + " Not your turn\""));
        EXPECT_TRUE(Has(Run("press@" + std::to_string(other) + " drop"), "box \"Not your turn\""));
        if (asked >= 0) {
          EXPECT_TRUE(Has(Run("press@" + std::to_string(other) + " deal"), "Not your turn"));
        }
      }
      std::string reply;
      if (asked >= 0) {
        reply = Run("answer@" + std::to_string(asked) + (choose() % 2 ? " yes" : " no"));
        EXPECT_TRUE(Has(reply, "ask ")) << reply;
      } else if (toAct >= 0) {
        static const std::array<const char*, 6> Commands{"play", "play", "drop", "open", "plus", "minus"};
        reply = Run("press@" + std::to_string(toAct) + ' ' + Commands[choose() % Commands.size()]);
      } else {
        reply = Run("press@" + std::to_string(people[choose() % people.size()]) + " deal");
      }
      ASSERT_EQ(reply.rfind("error", 0), std::string::npos) << reply;
      // The end of a game opens the host's options, which the console cancels.
      if (Has(reply, "options") || Has(View(0), "options")) {
        ++ended;
        ASSERT_EQ(Run(table).rfind("view ", 0), 0u);
      }
    }
    EXPECT_EQ(ended, games);
  }

  TSteppingClock clock_{1'700'000'000};
  TRandom random_{1};
  TRunContext run_{random_, clock_};
  TConsoleSession session_{run_};
  std::filesystem::path folder_, before_;
};

TEST_F(ConsolePeopleTest, TwoPeopleAndAComputerPlayWholeGames) {
  PlayGames("table 3 1 5 10 en people 1", {0, 1}, 3, 1);
}

TEST_F(ConsolePeopleTest, ThreePeopleAndTwoComputersPlayWholeGames) {
  PlayGames("table 5 1 5 10 en people 2,4", {0, 2, 4}, 2, 2);
}

// A tie of two computers: the offer waits for seat 0, then for seat 1, whatever the other
// answered in advance, and no deal is dealt meanwhile.
TEST_F(ConsolePeopleTest, TheSvaraOfferWaitsForEachPersonOutsideTheTie) {
  // The first dealer of both new games: seat 2. A shuffle of zeros keeps the built order:
  // seat 2 deals itself 31, seat 3 31, seat 4 30, seat 0 21, seat 1 30; nobody bluffs.
  ASSERT_EQ(Run("rng 0 2"), "ok");
  ASSERT_EQ(Run("table 5 1 5 20 en people 1").rfind("view ", 0), 0u);
  std::string zeros = "rng";
  for (int i = 0; i < 467; ++i) zeros += " 0";
  ASSERT_EQ(Run(zeros), "ok");
  EXPECT_TRUE(Has(Run("press@1 deal"), "status=\"Now plays Zuru\""));
  EXPECT_TRUE(Has(Run("press@1 drop"), "box \"Not your turn\""));
  EXPECT_TRUE(Has(Run("press drop"), "status=\"Now plays Diru\""));
  EXPECT_TRUE(Has(Run("press@1 drop"), "Svara!  Dad Zurad"));

  EXPECT_TRUE(Has(View(0), "waits question \"Attention!\" \"Do you want to participate in Svara?"));
  EXPECT_FALSE(Has(View(1), "waits "));
  EXPECT_TRUE(Has(Run("press@1 deal"), "box \"Diru Not your turn\""));
  EXPECT_EQ(Run("answer@1 yes"), "ok");  // kept for his own question
  EXPECT_TRUE(Has(Run("press deal"), "waits "));
  const std::string declined = Run("answer no");
  EXPECT_TRUE(Has(declined, "ask question \"Attention!\" \"Do you want to participate in Svara?"));
  EXPECT_FALSE(Has(declined, "waits "));
  // Seat 1's answer was waiting: he joins at once, for half of the pot of 19.
  const std::string joined = View(1);
  EXPECT_TRUE(Has(joined, "ask question")) << joined;
  EXPECT_TRUE(Has(joined, "-> yes")) << joined;
  EXPECT_TRUE(Has(joined, "money=\"Money 10\"")) << joined;
  EXPECT_TRUE(Has(View(0), "pot=\"28\""));
  // The re-deal is the tie's and the joiner's.
  EXPECT_TRUE(Has(Run("press deal"), "view "));
  const std::vector<std::string> hands = CardsOf(View(1));
  ASSERT_EQ(hands.size(), 5u);
  EXPECT_TRUE(hands[0].empty());
  EXPECT_FALSE(hands[1].empty());
}

TEST_F(ConsolePeopleTest, OnlyAPersonsSeatTakesCommands) {
  ASSERT_EQ(Run("table 3 1 5 20 en people 2").rfind("view ", 0), 0u);
  for (const char* line : {"press@1 deal", "answer@1 yes", "view@1", "press@5 deal", "view@x", "press@ deal",
                           "view@2 now", "press@2 newgame", "press@2 save x.sav", "table 3 1 5 20 en people 0",
                           "table 3 1 5 20 en people 1,9", "turn@0"}) {
    EXPECT_EQ(Run(line).rfind("error: ", 0), 0u) << line;
  }
  EXPECT_EQ(Run("view@2").rfind("view ", 0), 0u);
}

}  // namespace
