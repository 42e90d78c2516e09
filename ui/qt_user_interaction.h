#pragma once

#include <functional>

#include "ui/user_interaction.h"

// The production interaction: Qt's message boxes and file dialog, parented to the
// active window so they open centred over it.
class TQtUserInteraction final : public TUserInteraction {
 public:
  void ShowMessage(const QString& text) override;
  bool Ask(const QString& text, const QString& caption, TQuestionIcon icon) override;
  void ShowError(const QString& text) override;
  std::optional<QString> ChooseFile(const TFileRequest& request) override;
  void ShowHelp(int context) override;

  // The help viewer installs itself here; until then help requests show nothing.
  void SetHelpHandler(std::function<void(int context)> handler) override { helpHandler_ = std::move(handler); }

 private:
  std::function<void(int)> helpHandler_;
};
