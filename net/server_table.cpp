// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/server_table.h"

#include <algorithm>

// Runs one table with no window: the object itself is the program's user interaction and view, so
// messages and errors become log lines. The host has added its seats and got its log before Begin
// starts the program.
TServerTable::TServerTable(const std::string& folder, TRunContext& run, TTableHostOptions options, std::string code,
                           std::function<void(const std::string&)> log)
    : log_(std::move(log)) {
  TUserInteraction& ui = *this;
  program_ = std::make_unique<TTarvProgram>(folder, run, ui);
  program_->SetView(this);
  host_ = std::make_unique<TTableHost>(*program_, std::move(options), std::move(code));
  host_->Log = log_;
  program_->Begin();
}

TServerTable::~TServerTable() {
  // The host's destructor takes its seats and shuffle source out of the program, so it runs before
  // the program closes.
  host_.reset();
  program_->Close();
  program_->SetView(nullptr);
}

void TServerTable::ShowMessage(const std::string& text) {
  std::string line = text;
  std::replace(line.begin(), line.end(), '\r', ' ');
  log_("told: " + line);
}

void TServerTable::ShowError(const std::string& text) { ShowMessage(text); }

// The options as they are: every new game of a table is played with its folder's settings.
void TServerTable::OptionsRequested() { program_->ApplyOptions(program_->Settings(), false); }
