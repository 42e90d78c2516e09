// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random_source.h"
#include "tools/console_table.h"

class TCardGameTarv;

// The line protocol of tarv-engine: one command per line, one reply line per
// command. The session holds the run's controller; the engine itself never prints.
class TConsoleSession {
 public:
  explicit TConsoleSession(TRunContext& run);
  ~TConsoleSession();
  TConsoleSession(const TConsoleSession&) = delete;
  TConsoleSession& operator=(const TConsoleSession&) = delete;

  // The reply to one input line (without a line break), or nothing for a blank
  // line or a # comment. A refused command replies "error: ..." and changes nothing.
  std::optional<std::string> Execute(std::string_view line);

 private:
  // A command line split into its words; Rest is the text after the command word,
  // so that a path may hold blanks.
  struct Line {
    std::vector<std::string_view> Args;
    std::string_view Rest;
  };

  std::string Create(const Line& line);
  std::string Apply(const Line& line);
  std::string Rng(const Line& line);
  std::string Deal(const Line& line);
  std::string Decide(const Line& line);
  std::string SetDecision(const Line& line);
  std::string SetBet(const Line& line);
  std::string Turn(const Line& line);
  std::string Next(const Line& line);
  std::string Join(const Line& line);
  std::string Over(const Line& line);
  std::string Image(const Line& line);
  std::string Save(const Line& line);
  std::string Load(const Line& line);
  std::string Ini(const Line& line);
  std::string Table(const Line& line);
  std::string Answer(const Line& line);
  std::string Press(const Line& line);
  std::string PressFor(int seat, const Line& line);
  std::string BySeat(std::string_view name, std::string_view seatText, const Line& line);

  TRunContext& run_;
  std::unique_ptr<TCardGameTarv> game_;
  TConsoleTable table_;
};
