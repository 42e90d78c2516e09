// The window's side of a deal: what the table session reports is shown on the table,
// what it asks goes to the human, and labels blink. The flow itself is the session's.
#include <QTimer>
#include <array>

#include "engine/Tgamer.h"
#include "engine/table_session.h"
#include "settings/game_settings.h"
#include "ui/main_window.h"
#include "ui/table_view.h"
#include "ui/text_label.h"
#include "ui/timings.h"
#include "ui/user_interaction.h"

namespace {

// The label colours of the blink cycle, for BlinkStep 2 to 12.
constexpr std::array<QColor, 11> BlinkColours{{
    {192, 192, 192},  // silver
    {255, 0, 255},    // fuchsia
    {0, 0, 255},      // blue
    {0, 255, 255},    // aqua
    {128, 0, 0},      // maroon
    {0, 0, 128},      // navy
    {128, 0, 128},    // purple
    {255, 0, 0},      // red
    {255, 255, 0},    // yellow
    {255, 255, 255},  // white
    {0, 0, 0},        // black
}};

}  // namespace

void TForm_m::G_NewGame() { ShowRefusal(session_->Deal(), true); }

void TForm_m::DealStarted() { Client->ShowDeal(); }

void TForm_m::DecisionMade(const TGamerTarv& seat) { Client->ShowDecision(seat); }

void TForm_m::HumanToAct() { Client->ShowHumanTurn(); }

void TForm_m::DealEnded() { Client->ShowDealEnd(); }

void TForm_m::SvaraJoined() {
  // The pot and the money change at once; show them rather than wait for the re-deal.
  Client->ShowPot();
  Client->ShowHumanMoney();
}

void TForm_m::GameOver(int32_t state) {
  if (state == HumanWon) {
    interaction_.ShowMessage(Addressed(Text(TextId::YouAreWinner)));
  } else {
    interaction_.ShowMessage(Addressed(Text(TextId::MinBet) + QString::number(session_->Game().MinBet) +
                                       QLatin1Char('\r') + Text(TextId::NotEnoughMoney) + QLatin1Char('\r') +
                                       Text(TextId::YouAreLooser)));
  }
  M_StartNewGame();
}

void TForm_m::Tell(TNotice notice) {
  switch (notice) {
    case TNotice::TurnFailed:
      interaction_.ShowMessage(QStringLiteral("Error in Turn"));
      break;
    case TNotice::DealFailed:
      interaction_.ShowMessage(QStringLiteral("Error create new game"));
      break;
    case TNotice::CannotPayAtTurn:
      interaction_.ShowMessage(
          Addressed(Text(TextId::NotEnoughMoney) + QLatin1Char('\r') + Text(TextId::YouLoosedThisBet)));
      break;
    case TNotice::SvaraTooDear:
      interaction_.ShowMessage(Addressed(Text(TextId::SvaraCostsHalf)));
      break;
  }
}

bool TForm_m::Ask(TQuestion question) {
  const QString attention = Text(TextId::Attention);
  switch (question) {
    case TQuestion::RiskyBet:
      return interaction_.Ask(Text(TextId::CantPlayNextBet) + QLatin1Char('\r') + Text(TextId::Play) + QLatin1Char('?'),
                              attention, TQuestionIcon::Warning);
    case TQuestion::JoinSvara:
      return interaction_.Ask(Text(TextId::JoinSvara) + QString::number(session_->Game().Pot) + QLatin1Char('\r') +
                                  Client->SvaraText(),
                              attention, TQuestionIcon::Question);
    case TQuestion::SvaraLeavesNoBet:
      return interaction_.Ask(Text(TextId::CantPlayNextBet), attention, TQuestionIcon::Warning);
  }
  return false;
}

void TForm_m::Timer1Timer() {
  if (!session_) return;
  const TCardGameTarv& game = session_->Game();
  if (!game.DealActive) {
    Timer1->setInterval(FastBlink);
    NextBlinkColour(*Client->LB_Man);
    return;
  }
  Timer1->setInterval(SlowBlink);
  Client->LB_Man->SetFontColour(Qt::black);
  const int dealer = game.SeatIndexOf(game.Dealer);
  if (dealer < 0 || dealer >= static_cast<int>(Client->SeatViews.size())) return;
  TTextLabel& label = *Client->SeatViews[static_cast<std::size_t>(dealer)].Label;
  // The dealer's label blinks until his first decision replaces its text.
  if (label.Caption() == Text(TextId::Dealer)) {
    Timer1->setInterval(FastBlink);
    NextBlinkColour(label);
  } else {
    label.SetFontColour(Qt::black);
  }
}

void TForm_m::NextBlinkColour(TTextLabel& label) {
  ++blinkStep_;
  if (blinkStep_ >= 2 && blinkStep_ <= 12) {
    label.SetFontColour(BlinkColours[static_cast<std::size_t>(blinkStep_ - 2)]);
  } else {
    blinkStep_ = 1;
  }
}
