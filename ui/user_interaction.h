#pragma once

#include <QString>
#include <functional>
#include <optional>

// Everything the windows ask of the user or show outside their own controls goes
// through this interface, so window tests can read every text and script every answer.
enum class TQuestionIcon { Warning, Question };

struct TFileRequest {
  QString Title;
  QString Filter;         // in QFileDialog's notation, e.g. "Tarv saved game (*.sav)"
  QString DefaultSuffix;  // appended when the user types a name without one
  bool ForSave = false;
  QString StartPath;      // folder or file the dialog opens on
};

class TUserInteraction {
 public:
  virtual ~TUserInteraction() = default;

  // A plain modal box with one OK button, titled with the application title "Tarv".
  virtual void ShowMessage(const QString& text) = 0;
  // A modal Yes/No question with Yes as the default button; true when the answer is Yes.
  virtual bool Ask(const QString& text, const QString& caption, TQuestionIcon icon) = 0;
  // The application's error display, for failures of the platform (files, settings).
  virtual void ShowError(const QString& text) = 0;
  // A file chooser; no value when the user cancelled.
  virtual std::optional<QString> ChooseFile(const TFileRequest& request) = 0;
  // Shows a topic of the help file by its context number.
  virtual void ShowHelp(int context) = 0;
  // The application's help handler that ShowHelp hands its requests to, where there is one.
  virtual void SetHelpHandler(std::function<void(int context)> /*handler*/) {}
};
