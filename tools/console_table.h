#pragma once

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
struct TRunContext;

// The table commands of tarv-engine: the program played as its window plays it. Each
// reply lists what the window would show outside the table, in order (boxes, questions
// with their answers, the options dialog), then what the table shows.
//
//   table P MINBET MAXBET MONEY LANG   New Game, then OK in the options with these values
//   answer yes|no ...                  answers for the next questions (unqueued: no)
//   press deal|play|drop|open|plus|minus|newgame, press save|load PATH
class TConsoleTable final : private TUserInteraction, private TProgramView {
 public:
  explicit TConsoleTable(TRunContext& run);
  ~TConsoleTable() override;
  TConsoleTable(const TConsoleTable&) = delete;
  TConsoleTable& operator=(const TConsoleTable&) = delete;

  // Each takes the words after the command's own and returns the reply line.
  std::string Table(const std::vector<std::string_view>& args);
  std::string Answer(const std::vector<std::string_view>& args);
  // command: one of the table's commands; path: the file of save and load, else empty.
  std::string Press(std::string_view command, std::string_view path);

 private:
  void ShowMessage(const std::string& text) override;
  bool Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFile(const TFileRequest& request) override;
  void TableChanged(TTableChange, int, const TTableMove&) override {}
  void OptionsRequested() override;
  void LanguageChanged() override {}

  // Lets every waiting computer seat act, as the window's timer would.
  void PlayOutWaits();
  // The events since the last reply, then the table.
  std::string Reply();
  std::string View() const;

  TRunContext& run_;
  std::unique_ptr<TTarvProgram> program_;
  std::vector<std::string> events_;
  std::deque<bool> answers_;
  std::optional<std::string> chosenFile_;
  // The options a table command confirms in the options it opens.
  std::optional<GameSettings> confirming_;
};
