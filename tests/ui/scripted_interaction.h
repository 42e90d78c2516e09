// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "game/user_interaction.h"

// Records everything the windows show the user and answers questions and file
// choosers from queues. An unscripted question is answered No and counted.
class TScriptedInteraction final : public TUserInteraction {
 public:
  struct Question {
    QString Text;
    QString Caption;
    TQuestionIcon Icon;
  };
  struct FileRequest {
    QString Title;
    QString Filter;
    QString DefaultSuffix;
    bool ForSave = false;
    QString StartPath;
  };

  void ShowMessage(const std::string& text) override { Messages.append(QString::fromStdString(text)); }
  // The question is recorded before an answer is looked for, so an unscripted one also appears in
  // Questions.
  bool Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) override {
    Questions.push_back({QString::fromStdString(text), QString::fromStdString(caption), icon});
    if (Answers.empty()) {
      ++Unanswered;
      return false;
    }
    // Answers are used up from the front: with {true, false} queued, the first question gets Yes,
    // the second No, and a third returns false and raises Unanswered to 1.
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  void ShowError(const std::string& text) override { Errors.append(QString::fromStdString(text)); }
  std::optional<std::string> ChooseFile(const TFileRequest& request) override {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    FileRequests.push_back(
        {q(request.Title), q(request.Filter), q(request.DefaultSuffix), request.ForSave, q(request.StartPath)});
    // An empty queue cancels just as an empty name does, but the empty name is taken off the
    // queue, so the next chooser gets the entry after it.
    if (Files.empty()) return std::nullopt;
    const QString file = Files.front();
    Files.pop_front();
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
  }
  void ShowHelp(int context) override { HelpContexts.push_back(context); }

  // Assigning a fresh object empties the records and also drops answers and files still queued, so
  // a script has to be queued after this call.
  void Clear() { *this = TScriptedInteraction(); }

  QStringList Messages;
  QStringList Errors;
  std::vector<Question> Questions;
  std::deque<bool> Answers;
  int Unanswered = 0;
  std::vector<FileRequest> FileRequests;
  std::deque<QString> Files;  // an empty name: the user cancels
  std::vector<int> HelpContexts;
};
