// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/host_seat.h"

#include <utility>

namespace {
// The application's title, which every box of the desktop carries.
constexpr const char* BoxCaption = "Tarv";
}  // namespace

THostSeat::THostSeat(int seat, const GameSettings& settings) : settings_(settings), presenter_(words_, *this, seat) {
  SelectLanguage(settings_.Lang, texts_, defaultNames_);
  presenter_.SetView(this);
  presenter_.SetSounds(this);
}

// The number is stored only once the texts were selected, so after a failed selection
// settings_.Lang still names the old language. Asking for the language in force does nothing.
void THostSeat::SetLanguage(uint16_t language) {
  if (language == settings_.Lang || !SelectLanguage(language, texts_, defaultNames_)) return;
  settings_.Lang = language;
  presenter_.LanguageApplied();
}

std::optional<TQuestionMessage> THostSeat::WaitingQuestion() const {
  const std::optional<TTableQuestion>& question = presenter_.Question();
  if (!question) return std::nullopt;
  return TQuestionMessage{question->Text, question->Caption, question->Icon};
}

// Without a handler the box is dropped, not kept for later.
void THostSeat::ShowMessage(const std::string& text) {
  if (OnMessage) OnMessage(*this, TBox{text, BoxCaption, TBoxIcon::Information});
}

void THostSeat::ShowError(const std::string& text) {
  if (OnMessage) OnMessage(*this, TBox{text, BoxCaption, TBoxIcon::Error});
}

// The exchange empties sound_, so a sound goes out with one change only and the next carries none
// unless a new one was set. Without a handler sound_ is left as it is.
void THostSeat::TableChanged(TTableChange change, int seat, const TTableMove& move) {
  if (OnChanged) OnChanged(*this, change, seat, move, std::exchange(sound_, std::nullopt));
}

// The question is read from the presenter, not taken, so WaitingQuestion can still return it
// afterwards.
void THostSeat::QuestionWaiting() {
  if (const std::optional<TQuestionMessage> question = WaitingQuestion(); question && OnMessage)
    OnMessage(*this, *question);
}
