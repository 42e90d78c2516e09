// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/console_table.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "engine/random_source.h"
#include "game/options_check.h"
#include "game/table_presenter.h"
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

// The seats after "people": seat numbers 1 to 4 apart by commas.
std::optional<std::vector<int>> ParsePeople(std::string_view text) {
  std::vector<int> seats;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const auto seat = ParseNumber(text.substr(from, comma - from), 1, SeatSlots - 1);
    if (!seat) return std::nullopt;
    seats.push_back(static_cast<int>(*seat));
    from = comma + 1;
  }
  return seats;
}

// A card as its rank and suit letters ("As", "Td"), "Jo" for the Joker, "--" for a slot
// that holds no real card.
std::string CardText(const Card& card) {
  if (card.Rank == RankJoker) return "Jo";
  if (card.Rank < RankAce || card.Rank > RankKing || card.Suit < SuitClubs || card.Suit > SuitSpades) return "--";
  return {"ATJQK"[card.Rank], "cdhs"[card.Suit]};
}

// A hand as the seat sees it: empty for no hand, "??" for each card it may not see.
std::string HandText(const TSeatShown& shown) {
  if (!shown.HandShown) return {};
  std::string text;
  for (const Card& card : shown.Cards) {
    if (!text.empty()) text += ' ';
    text += shown.FaceUp ? CardText(card) : "??";
  }
  return text;
}

// A question as its box shows it: icon, caption, text.
std::string QuestionText(const TTableQuestion& question) {
  return std::string(question.Icon == TQuestionIcon::Warning ? "warning " : "question ") + Quoted(question.Caption) +
         ' ' + Quoted(question.Text);
}

std::string AskEvent(const TTableQuestion& question, bool answer) {
  return "ask " + QuestionText(question) + " -> " + (answer ? "yes" : "no");
}

std::optional<uint16_t> ParseLanguage(std::string_view text) {
  if (text == "en") return LanguageEnglish;
  if (text == "ru") return LanguageRussian;
  return std::nullopt;
}
}  // namespace

// A person's seat beside seat 0: its presenter's boxes and questions reach it alone.
class TConsoleTable::TSeat final : public TUserInteraction, public TProgramView {
 public:
  TSeat(TConsoleTable& table, const TWords& words, int seat) : Presenter(words, *this, seat), table_(table) {
    Presenter.SetView(this);
  }

  void ShowMessage(const std::string& text) override { Events.push_back("box " + Quoted(text)); }
  // The table's questions come through the presenter; nothing else asks this seat.
  bool Ask(const std::string&, const std::string&, TQuestionIcon) override { return false; }
  void ShowError(const std::string& text) override { ShowMessage(text); }
  std::optional<std::string> ChooseFile(const TFileRequest&) override { return std::nullopt; }
  void TableChanged(TTableChange, int, const TTableMove&) override {}
  void OptionsRequested() override {}
  void LanguageChanged() override {}
  void QuestionWaiting() override { table_.AnswerWaiting(Presenter.SeatNumber()); }

  TTablePresenter Presenter;
  std::vector<std::string> Events;
  std::deque<bool> Answers;

 private:
  TConsoleTable& table_;
};

TConsoleTable::TConsoleTable(TRunContext& run) : run_(run) {}

TConsoleTable::~TConsoleTable() {
  if (program_) program_->SetView(nullptr);
}

std::string TConsoleTable::Table(const std::vector<std::string_view>& args) {
  const bool withPeople = args.size() == 7 && args[5] == "people";
  if (args.size() != 5 && !withPeople) {
    return "error: table needs players, minimum bet, maximum bet, money and language";
  }
  const auto players = ParseNumber(args[0], 2, 5);
  const auto minBet = ParseInt32(args[1]);
  const auto maxBet = ParseInt32(args[2]);
  const auto money = ParseInt32(args[3]);
  const auto language = ParseLanguage(args[4]);
  const auto people = withPeople ? ParsePeople(args[6]) : std::optional<std::vector<int>>(std::vector<int>{});
  if (!players || !minBet || !maxBet || !money || !language || !people) return "error: wrong arguments";
  // The program starts as the window starts it: the table's captions, and the options that
  // this command confirms; later tables start a new game as New Game does.
  const bool starting = !program_;
  if (starting) {
    // The game's folder is the one the console runs in, as for the program.
    TUserInteraction& ui = *this;
    program_ = std::make_unique<TTarvProgram>(std::filesystem::current_path().string(), run_, ui);
    program_->SetView(this);
  }

  const TCheckedOptions checked = CheckOptions({*money, *minBet, *maxBet}, program_->Settings(), program_->Words());
  std::optional<GameSettings> options;
  if (checked.Messages.empty()) {
    options = program_->Settings();
    options->SetOptions(static_cast<int32_t>(*players), *minBet, *maxBet, *money, *language);
    options->SetNames(DefaultNamesOf(*language));
    SeatPeople(*people);
  }
  if (starting || options) {
    confirmingOptions_ = true;
    confirmed_ = options;
    if (starting) {
      program_->Begin();
    } else {
      program_->Table().StartNewGame();
    }
    confirmingOptions_ = false;
    confirmed_.reset();
  }
  for (const std::string& message : checked.Messages) ShowMessage(message);
  return Reply(0);
}

void TConsoleTable::SeatPeople(const std::vector<int>& people) {
  people_.fill(false);
  people_[0] = true;
  for (const int seat : people) {
    people_[static_cast<std::size_t>(seat)] = true;
    // A seat's presenter hears the table from now on, whoever plays the seat later.
    auto& present = seats_[static_cast<std::size_t>(seat)];
    if (!present) {
      present = std::make_unique<TSeat>(*this, program_->Words(), seat);
      program_->AddSeat(present->Presenter);
    }
  }
  program_->SetPeople(people);
}

std::optional<std::string> TConsoleTable::CheckPerson(int seat) const {
  if (!program_) return "error: no table, start one with table";
  if (seat < 0 || seat >= SeatSlots || !people_[static_cast<std::size_t>(seat)]) {
    return "error: seat " + std::to_string(seat) + " is no person's";
  }
  return std::nullopt;
}

TTablePresenter& TConsoleTable::PresenterOf(int seat) {
  return seat == 0 ? program_->Table() : seats_[static_cast<std::size_t>(seat)]->Presenter;
}

// Seat 0's answers are queued before any table exists, as they always were.
std::string TConsoleTable::Answer(int seat, const std::vector<std::string_view>& args) {
  if (args.empty()) return "error: answer needs yes or no";
  if (seat != 0) {
    if (const auto error = CheckPerson(seat)) return *error;
  }
  std::deque<bool> answers;
  for (const std::string_view arg : args) {
    if (arg != "yes" && arg != "no") return "error: an answer is yes or no";
    answers.push_back(arg == "yes");
  }
  std::deque<bool>& queue = seat == 0 ? answers_ : seats_[static_cast<std::size_t>(seat)]->Answers;
  queue.insert(queue.end(), answers.begin(), answers.end());
  // A question that waits for this seat takes its answer at once.
  if (!program_ || !AnswerWaiting(seat)) return "ok";
  PlayOut();
  return Reply(seat);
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

std::string TConsoleTable::Press(int seat, std::string_view command, std::string_view path) {
  if (command.empty()) return "error: press needs a command";
  if (const auto error = CheckPerson(seat)) return *error;
  TTablePresenter& table = PresenterOf(seat);
  const bool withFile = command == "save" || command == "load";
  if (withFile && path.empty()) return "error: " + std::string(command) + " needs a file";
  if (!withFile && !path.empty()) return "error: wrong arguments";
  if (withFile) {
    // The files are the host's, as the options are.
    if (seat != 0) return "error: only seat 0 saves and loads";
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
    if (named->Name == "newgame" && seat != 0) return "error: only seat 0 starts a new game";
    (table.*named->Run)();
  }
  PlayOut();
  return Reply(seat);
}

std::string TConsoleTable::ViewOf(int seat) {
  if (const auto error = CheckPerson(seat)) return *error;
  return Reply(seat, true);
}

bool TConsoleTable::AnswerWaiting(int seat) {
  TTablePresenter& table = PresenterOf(seat);
  if (!table.Question()) return false;
  std::deque<bool>& answers = seat == 0 ? answers_ : seats_[static_cast<std::size_t>(seat)]->Answers;
  const bool alone = std::count(people_.begin(), people_.end(), true) == 1;
  if (answers.empty() && !alone) return false;
  const bool answer = !answers.empty() && answers.front();
  if (!answers.empty()) answers.pop_front();
  std::vector<std::string>& events = seat == 0 ? events_ : seats_[static_cast<std::size_t>(seat)]->Events;
  events.push_back(AskEvent(*table.Question(), answer));
  table.Answer(answer);
  return true;
}

void TConsoleTable::PlayOut() {
  for (bool again = true; again;) {
    while (program_->Table().WaitingSeat() >= 0) program_->Table().EndWait();
    // A call for one seat may have ended the game or asked another.
    program_->Table().FollowUp();
    again = false;
    for (int seat = 0; seat < SeatSlots; ++seat) {
      if (seats_[static_cast<std::size_t>(seat)]) seats_[static_cast<std::size_t>(seat)]->Presenter.FollowUp();
      if (people_[static_cast<std::size_t>(seat)] && AnswerWaiting(seat)) again = true;
    }
  }
}

void TConsoleTable::ShowMessage(const std::string& text) { events_.push_back("box " + Quoted(text)); }

void TConsoleTable::ShowError(const std::string& text) { ShowMessage(text); }

// Only the program's own files ask through here (overwrite, backup); the table's
// questions come through its presenter.
bool TConsoleTable::Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) {
  const bool answer = !answers_.empty() && answers_.front();
  if (!answers_.empty()) answers_.pop_front();
  events_.push_back(AskEvent({text, caption, icon}, answer));
  return answer;
}

void TConsoleTable::QuestionWaiting() { AnswerWaiting(0); }

std::optional<std::string> TConsoleTable::ChooseFile(const TFileRequest&) { return chosenFile_; }

// The console closes the options without confirming them, as Cancel does; while a
// table command answers them itself, they are no event of their own, and its values,
// when they were good, are taken.
void TConsoleTable::OptionsRequested() {
  if (!confirmingOptions_) {
    events_.push_back("options");
    return;
  }
  if (const std::optional<GameSettings> options = std::exchange(confirmed_, std::nullopt)) {
    program_->ApplyOptions(*options, options->Lang != program_->Settings().Lang);
  }
}

std::string TConsoleTable::Reply(int seat, bool withCards) {
  std::vector<std::string>& events = seat == 0 ? events_ : seats_[static_cast<std::size_t>(seat)]->Events;
  std::string reply;
  for (const std::string& event : events) reply += event + " | ";
  events.clear();
  // Only at a table of people does a question wait: it is shown until it is answered.
  if (const std::optional<TTableQuestion>& question = PresenterOf(seat).Question()) {
    reply += "waits " + QuestionText(*question) + " | ";
  }
  return reply + View(seat, withCards);
}

std::string TConsoleTable::View(int seat, bool withCards) const {
  const TTablePresenter& table = seat == 0 ? program_->Table() : seats_[static_cast<std::size_t>(seat)]->Presenter;
  std::string view = "view status=" + Quoted(table.Status()) + " pot=" + Quoted(table.Pot()) +
                     " bet=" + Quoted(table.Bet()) + " money=" + Quoted(table.Money()) +
                     " points=" + Quoted(table.Points()) + " open=" + (table.CardsOpen() ? "1" : "0") + " seats=";
  for (int i = 0; i < TTablePresenter::Seats; ++i) {
    if (i > 0) view += ',';
    view += Quoted(table.SeatLabel(i));
  }
  if (!withCards) return view;
  view += " cards=";
  for (int i = 0; i < TTablePresenter::Seats; ++i) {
    if (i > 0) view += ',';
    view += Quoted(HandText(table.Seat(i)));
  }
  return view;
}
