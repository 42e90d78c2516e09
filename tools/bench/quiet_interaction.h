// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "game/user_interaction.h"

// Answers every box and question as a user who says no and chooses no file: a benchmark
// must not stop for a dialog.
struct TQuietInteraction final : TUserInteraction {
  void ShowMessage(const std::string&) override {}
  bool Ask(const std::string&, const std::string&, TQuestionIcon) override { return false; }
  void ShowError(const std::string&) override {}
  std::optional<std::string> ChooseFile(const TFileRequest&) override { return std::nullopt; }
};
