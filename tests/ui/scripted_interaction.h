#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "ui/user_interaction.h"

// Records everything the windows show the user and answers questions and file
// choosers from queues. An unscripted question is answered No and counted.
class TScriptedInteraction final : public TUserInteraction {
 public:
  struct Question {
    QString Text;
    QString Caption;
    TQuestionIcon Icon;
  };

  void ShowMessage(const QString& text) override { Messages.append(text); }
  bool Ask(const QString& text, const QString& caption, TQuestionIcon icon) override {
    Questions.push_back({text, caption, icon});
    if (Answers.empty()) {
      ++Unanswered;
      return false;
    }
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  void ShowError(const QString& text) override { Errors.append(text); }
  std::optional<QString> ChooseFile(const TFileRequest& request) override {
    FileRequests.push_back(request);
    if (Files.empty()) return std::nullopt;
    const QString file = Files.front();
    Files.pop_front();
    if (file.isEmpty()) return std::nullopt;
    return file;
  }
  void ShowHelp(int context) override { HelpContexts.push_back(context); }

  void Clear() { *this = TScriptedInteraction(); }

  QStringList Messages;
  QStringList Errors;
  std::vector<Question> Questions;
  std::deque<bool> Answers;
  int Unanswered = 0;
  std::vector<TFileRequest> FileRequests;
  std::deque<QString> Files;  // an empty name: the user cancels
  std::vector<int> HelpContexts;
};
