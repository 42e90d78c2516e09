// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/program_view.h"
#include "game/user_interaction.h"
#include "settings/game_settings.h"

class TTarvProgram;
class TTablePresenter;
struct TRunContext;

// The table commands of tarv-engine: the program played as its window plays it. Each
// reply lists what the window would show outside the table, in order (boxes, questions
// with their answers, the options dialog), then what the table shows.
//
//   table P MINBET MAXBET MONEY LANG   New Game, then OK in the options with these values
//   table ... people S1,S2,...         the same, with people in the seats listed and in
//                                      seat 0; computers of the chosen kind in the others
//   answer yes|no ...                  answers for seat 0's next questions
//   press deal|play|drop|open|plus|minus|newgame, press save|load PATH
//   press@S CMD, answer@S yes|no ...   the same for the person in seat S
//   view@S                             seat S's view line, with every hand's cards; a
//                                      question that waits for S shows as "waits ..."
//
// At a table of one person a question nobody queued an answer for is answered No, as the
// window's box would be closed; at a table of people it waits for that person's answer.
// A reply goes to the seat that gave the command; what another seat must see (its boxes,
// its questions answered from its queue) reaches it at its next command or view@S.
class TConsoleTable final : private TUserInteraction, private TProgramView {
 public:
  explicit TConsoleTable(TRunContext& run);
  ~TConsoleTable() override;
  TConsoleTable(const TConsoleTable&) = delete;
  TConsoleTable& operator=(const TConsoleTable&) = delete;

  // Each takes the words after the command's own and returns the reply line; seat is the
  // person's seat the command speaks for.
  std::string Table(const std::vector<std::string_view>& args);
  std::string Answer(int seat, const std::vector<std::string_view>& args);
  // command: one of the table's commands; path: the file of save and load, else empty.
  std::string Press(int seat, std::string_view command, std::string_view path);
  std::string ViewOf(int seat);

 private:
  // The person at a seat beside seat 0: a presenter of its own, its boxes and its answers.
  class TSeat;

  void ShowMessage(const std::string& text) override;
  bool Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFile(const TFileRequest& request) override;
  void TableChanged(TTableChange, int, const TTableMove&) override {}
  void OptionsRequested() override;
  void LanguageChanged() override {}
  void QuestionWaiting() override;

  // Seat 0 and the listed seats are people from the next game on, each with a presenter.
  void SeatPeople(const std::vector<int>& people);
  // The person's seat that a command may speak for, or an error.
  std::optional<std::string> CheckPerson(int seat) const;
  TTablePresenter& PresenterOf(int seat);
  // Answers the seat's waiting question from its queue (or with No at a table of one
  // person); true when it did.
  bool AnswerWaiting(int seat);
  // Lets every waiting computer seat act, as the window's timer would, and every seat
  // take what the last call left it, until play waits for a person.
  void PlayOut();
  // The seat's events since its last reply, then its table.
  std::string Reply(int seat, bool withCards = false);
  std::string View(int seat, bool withCards) const;

  TRunContext& run_;
  std::unique_ptr<TTarvProgram> program_;
  std::array<std::unique_ptr<TSeat>, 5> seats_;
  std::array<bool, 5> people_{true};
  std::vector<std::string> events_;
  std::deque<bool> answers_;
  std::optional<std::string> chosenFile_;
  // A table command answers the options it opens, taking confirmed_ when its values
  // were good.
  bool confirmingOptions_ = false;
  std::optional<GameSettings> confirmed_;
};
