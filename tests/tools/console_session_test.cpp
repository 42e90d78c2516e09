// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/console_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test sends command lines to a fresh session and compares the text replies, looking into the
// run context or the random source where a reply alone does not show the effect.
class ConsoleSessionTest : public ::testing::Test {
 protected:
  std::string Run(std::string_view line) { return session.Execute(line).value_or("<nothing>"); }

  // The order of these members matters: run is built from random and clock, and session from run,
  // so each must exist before the next.
  TSteppingClock clock{1};
  TRandom random{1};
  TRunContext run{random, clock};
  TConsoleSession session{run};
};

TEST_F(ConsoleSessionTest, SetBetCounterBelongsToTheRunNotToTheController) {
  ASSERT_EQ(Run("create 1 5 50"), "ok");
  ASSERT_EQ(Run("deal"), "true");
  for (int seat = 0; seat < 5; ++seat) Run("decision " + std::to_string(seat) + " 0");
  ASSERT_EQ(Run("turn"), "true");
  ASSERT_EQ(run.SetBetCounter, 1);

  // A second create succeeds, yet the counter raised by the turn above keeps its value of 1.
  EXPECT_EQ(Run("create 2 10 100"), "ok");
  EXPECT_EQ(run.SetBetCounter, 1);
}

TEST_F(ConsoleSessionTest, RefusedRngQueuesNothing) {
  // The valid 5 comes before the bad argument, so a command that queued numbers while still
  // parsing would leave one behind.
  EXPECT_EQ(Run("rng 5 x"), "error: wrong arguments");
  EXPECT_EQ(Run("rng 5 2147483648"), "error: wrong arguments");
  EXPECT_EQ(random.ScriptedLeft(), 0u);
  EXPECT_EQ(Run("rng 5 2147483647"), "ok");
  EXPECT_EQ(random.ScriptedLeft(), 2u);
}

TEST_F(ConsoleSessionTest, RefusedCommandsLeaveTheControllerAsItWas) {
  ASSERT_EQ(Run("create 1 5 50"), "ok");
  ASSERT_EQ(Run("deal"), "true");
  // The image reply serves as a snapshot, compared again after each refused line.
  const std::string before = Run("image");
  ASSERT_EQ(before.size(), 1128u);
  for (const char* line : {"apply 6 1 5 50", "apply 3 1 5 x", "decision 0 1.5", "decision 5 1", "setbet 1 2",
                           "setbet -", "join 9", "deal again", "turn 1", "load", "create 1 5"}) {
    EXPECT_EQ(Run(line).rfind("error: ", 0), 0u) << line;
    EXPECT_EQ(Run("image"), before) << line;
  }
}

TEST_F(ConsoleSessionTest, BlankAndCommentLinesHaveNoReply) {
  for (const char* line : {"", "   ", "\r", "\t\r", "# a comment", "  # indented comment"}) {
    EXPECT_FALSE(session.Execute(line).has_value()) << line;
  }
}

}  // namespace
