// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "game/user_interaction.h"

// The production interaction: Qt's message boxes and file dialog, parented to the
// active window so they open centred over it.
class TQtUserInteraction final : public TUserInteraction {
 public:
  void ShowMessage(const std::string& text) override;
  bool Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFile(const TFileRequest& request) override;
  void ShowHelp(int context) override;

  // The help viewer installs itself here; until then help requests show nothing.
  void SetHelpHandler(std::function<void(int context)> handler) override { helpHandler_ = std::move(handler); }

 private:
  std::function<void(int)> helpHandler_;
};
