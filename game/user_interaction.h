// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

// Everything the program asks of the user or shows outside the table goes through this
// interface: the windows answer with Qt's boxes, the console with its events, and tests
// read every text and script every answer. Texts are UTF-8; "\r" breaks a line.
enum class TQuestionIcon { Warning, Question };

struct TFileRequest {
  std::string Title;
  std::string Filter;         // in QFileDialog's notation, e.g. "Tarv saved game (*.sav)"
  std::string DefaultSuffix;  // appended when the user types a name without one
  bool ForSave = false;
  std::string StartPath;  // folder or file the dialog opens on
};

class TUserInteraction {
 public:
  virtual ~TUserInteraction() = default;

  // A plain modal box with one OK button, titled with the application title "Tarv".
  virtual void ShowMessage(const std::string& text) = 0;
  // A modal Yes/No question with Yes as the default button; true when the answer is Yes.
  virtual bool Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) = 0;
  // The application's error display, for failures of the platform (files, settings).
  virtual void ShowError(const std::string& text) = 0;
  // A file chooser; no value when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const TFileRequest& request) = 0;
  // Shows a topic of the help file by its context number.
  virtual void ShowHelp(int /*context*/) {}
  // The application's help handler that ShowHelp hands its requests to, where there is one.
  virtual void SetHelpHandler(std::function<void(int context)> /*handler*/) {}
};
