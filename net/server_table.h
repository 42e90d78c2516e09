// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/random_source.h"
#include "game/program_view.h"
#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "net/table_host.h"

// One table of tarv-server: a program of its own in its own folder (its Tarv.ini, its
// history tarv.db), with no window: what the program would show goes to the log, and the
// game's end starts the next game with the same options at once.
class TServerTable final : private TUserInteraction, private TProgramView {
 public:
  // run: the table's generator and the source every shuffle is seeded from (for the
  // server, the operating system's: TRandomSource); it outlives the table.
  TServerTable(const std::string& folder, TRunContext& run, TTableHostOptions options, std::string code,
               std::function<void(const std::string&)> log);
  ~TServerTable() override;

  TTableHost& Host() { return *host_; }
  TTarvProgram& Program() { return *program_; }

 private:
  void ShowMessage(const std::string& text) override;
  bool Ask(const std::string&, const std::string&, TQuestionIcon) override { return false; }
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFile(const TFileRequest&) override { return std::nullopt; }

  void TableChanged(TTableChange, int, const TTableMove&) override {}
  void OptionsRequested() override;
  void LanguageChanged() override {}

  std::function<void(const std::string&)> log_;
  std::unique_ptr<TTarvProgram> program_;
  std::unique_ptr<TTableHost> host_;
};
