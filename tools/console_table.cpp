#include "tools/console_table.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "engine/random_source.h"
#include "game/options_check.h"
#include "game/tarv_program.h"
#include "tools/parse_number.h"

namespace {
// A text in double quotes, with its line breaks, quotes and backslashes escaped.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\r':
        quoted += "\\r";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + '"';
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  const auto value = ParseNumber(text, INT32_MIN, INT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::optional<uint16_t> ParseLanguage(std::string_view text) {
  if (text == "en") return LanguageEnglish;
  if (text == "ru") return LanguageRussian;
  return std::nullopt;
}
}  // namespace

TConsoleTable::TConsoleTable(TRunContext& run) : run_(run) {}

TConsoleTable::~TConsoleTable() {
  if (program_) program_->SetView(nullptr);
}

std::string TConsoleTable::Table(const std::vector<std::string_view>& args) {
  if (args.size() != 5) return "error: table needs players, minimum bet, maximum bet, money and language";
  const auto players = ParseNumber(args[0], 2, 5);
  const auto minBet = ParseInt32(args[1]);
  const auto maxBet = ParseInt32(args[2]);
  const auto money = ParseInt32(args[3]);
  const auto language = ParseLanguage(args[4]);
  if (!players || !minBet || !maxBet || !money || !language) return "error: wrong arguments";
  if (!program_) {
    // The game's folder is the one the console runs in, as for the program.
    TUserInteraction& ui = *this;
    program_ = std::make_unique<TTarvProgram>(std::filesystem::current_path().string(), run_, ui);
    program_->SetView(this);
  }

  const TCheckedOptions checked = CheckOptions({*money, *minBet, *maxBet}, program_->Settings(), program_->Words());
  if (!checked.Messages.empty()) {
    for (const std::string& message : checked.Messages) ShowMessage(message);
    return Reply();
  }
  GameSettings options = program_->Settings();
  options.SetOptions(static_cast<int32_t>(*players), *minBet, *maxBet, *money, *language);
  options.SetNames(DefaultNamesOf(*language));
  confirming_ = options;
  program_->Table().StartNewGame();
  confirming_.reset();
  return Reply();
}

std::string TConsoleTable::Answer(const std::vector<std::string_view>& args) {
  if (args.empty()) return "error: answer needs yes or no";
  std::deque<bool> answers;
  for (const std::string_view arg : args) {
    if (arg != "yes" && arg != "no") return "error: an answer is yes or no";
    answers.push_back(arg == "yes");
  }
  answers_.insert(answers_.end(), answers.begin(), answers.end());
  return "ok";
}

namespace {
// The table's buttons and menu items, as press names them.
struct TTableCommand {
  std::string_view Name;
  void (TTablePresenter::*Run)();
};
constexpr std::array<TTableCommand, 7> TableCommands{{
    {"deal", &TTablePresenter::Deal},
    {"play", &TTablePresenter::Play},
    {"drop", &TTablePresenter::Drop},
    {"open", &TTablePresenter::Open},
    {"plus", &TTablePresenter::RaiseStake},
    {"minus", &TTablePresenter::LowerStake},
    {"newgame", &TTablePresenter::StartNewGame},
}};
}  // namespace

std::string TConsoleTable::Press(std::string_view command, std::string_view path) {
  if (command.empty()) return "error: press needs a command";
  if (!program_) return "error: no table, start one with table";
  TTablePresenter& table = program_->Table();
  const bool withFile = command == "save" || command == "load";
  if (withFile && path.empty()) return "error: " + std::string(command) + " needs a file";
  if (!withFile && !path.empty()) return "error: wrong arguments";
  if (withFile) {
    chosenFile_ = std::string(path);
    if (command == "save") {
      program_->Save();
    } else {
      program_->Load();
    }
    chosenFile_.reset();
  } else {
    const auto named = std::find_if(TableCommands.begin(), TableCommands.end(),
                                    [command](const TTableCommand& known) { return known.Name == command; });
    if (named == TableCommands.end()) return "error: unknown table command";
    (table.*named->Run)();
  }
  PlayOutWaits();
  return Reply();
}

void TConsoleTable::PlayOutWaits() {
  while (program_->Table().WaitingSeat() >= 0) program_->Table().EndWait();
}

void TConsoleTable::ShowMessage(const std::string& text) { events_.push_back("box " + Quoted(text)); }

void TConsoleTable::ShowError(const std::string& text) { ShowMessage(text); }

bool TConsoleTable::Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) {
  const bool answer = !answers_.empty() && answers_.front();
  if (!answers_.empty()) answers_.pop_front();
  events_.push_back(std::string("ask ") + (icon == TQuestionIcon::Warning ? "warning " : "question ") +
                    Quoted(caption) + ' ' + Quoted(text) + " -> " + (answer ? "yes" : "no"));
  return answer;
}

std::optional<std::string> TConsoleTable::ChooseFile(const TFileRequest&) { return chosenFile_; }

// The console closes the options without confirming them, as Cancel does; while a
// table command confirms them itself, they are no event of their own.
void TConsoleTable::OptionsRequested() {
  if (!confirming_) {
    events_.push_back("options");
    return;
  }
  const GameSettings options = *std::exchange(confirming_, std::nullopt);
  program_->ApplyOptions(options, options.Lang != program_->Settings().Lang);
}

std::string TConsoleTable::Reply() {
  std::string reply;
  for (const std::string& event : events_) reply += event + " | ";
  events_.clear();
  return reply + View();
}

std::string TConsoleTable::View() const {
  const TTablePresenter& table = program_->Table();
  std::string view = "view status=" + Quoted(table.Status()) + " pot=" + Quoted(table.Pot()) +
                     " bet=" + Quoted(table.Bet()) + " money=" + Quoted(table.Money()) +
                     " points=" + Quoted(table.Points()) + " open=" + (table.CardsOpen() ? "1" : "0") + " seats=";
  for (int seat = 0; seat < TTablePresenter::Seats; ++seat) {
    if (seat > 0) view += ',';
    view += Quoted(table.SeatLabel(seat));
  }
  return view;
}
