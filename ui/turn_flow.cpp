// The window's side of a deal: dealing, the computer seats' turns, the end of a deal with
// the Svara offer, the end of the game and the blinking labels. The rules are the engine's.
#include <QTimer>
#include <array>

#include "engine/Tgamer.h"
#include "settings/game_settings.h"
#include "ui/main_window.h"
#include "ui/text_label.h"
#include "ui/user_interaction.h"

namespace {
constexpr int FastBlink = 100;
constexpr int SlowBlink = 1000;
// Far more computer turns than a deal can take: confidence falls with every set.
constexpr int MaxComputerTurns = 1000;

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

void TForm_m::G_NewGame() {
  if (Game->DealActive) {
    Interaction.ShowMessage(Addressed(Text(20)));
    return;
  }
  if (CheckGameOver()) {
    M_StartNewGame();
    return;
  }
  CardsOpen = false;
  if (!Game->NewDeal()) {
    Interaction.ShowMessage(QStringLiteral("Error create new game"));
    return;
  }
  ClearTableLabels();
  if (const int dealer = Game->SeatIndexOf(Game->Dealer); dealer >= 0) {
    SeatViews[static_cast<std::size_t>(dealer)].Label->SetCaption(Text(10));
  }
  LB_Kon->SetCaption(QString::number(Game->Pot));
  BetBox->SetCaption(QString::number(Game->GetBet()));
  LB_Man_Tarv->SetCaption(Text(27) + QString::number(Game->Human->HandPoints));
  LB_ManMoney->SetCaption(Text(16) + QString::number(Game->Human->Money));
  // The new hands are on the table before any seat acts or any box asks the human.
  Client->repaint();
  if (Game->Current == Game->Human) {
    PromptHumanTurn();
  } else {
    RunComputerTurns();
  }
}

void TForm_m::RunComputerTurns() {
  for (int turn = 0;; ++turn) {
    if (Game->Current == Game->Human) {
      PromptHumanTurn();
      return;
    }
    TGamerTarv* seat = Game->Current;
    // A deal that never comes back to the human nor ends (only a damaged saved game
    // holds one, e.g. a bet of 0 that nobody tires of) is abandoned like a failed turn.
    if (turn >= MaxComputerTurns) seat = nullptr;
    if (seat != nullptr) {
      Game->DecideComputer(*seat);
      ApplyFirstSetRule(*Game, *seat);
    }
    if (seat == nullptr || !Game->DoTurn()) {
      Game->DealActive = false;
      Interaction.ShowMessage(QStringLiteral("Error in Turn"));
      return;
    }
    ShowDecision(*seat);
    // Each decision is on screen before the next seat acts.
    Client->repaint();
    if (!Game->DealActive) {
      EndOfDeal();
      return;
    }
    Game->Current = seat->Next;
  }
}

void TForm_m::ShowDecision(const TGamerTarv& seat) {
  LB_Kon->SetCaption(QString::number(Game->Pot));
  TTextLabel* label = SeatViews.at(static_cast<std::size_t>(seat.Index)).Label;
  // A dealer's label may be caught mid-blink; its decision is shown in black, the
  // human's included, since the timer no longer touches it once the deal has ended.
  label->SetFontColour(Qt::black);
  switch (seat.Decision) {
    case DecisionBet:
      label->SetCaption(Text(3) + QString::number(Game->GetBet()) + QStringLiteral(" peso"));
      BetBox->SetCaption(QString::number(Game->GetBet()));
      break;
    case DecisionDrop:
      label->SetCaption(Text(2));
      break;
    case DecisionOpen:
      label->SetCaption(Text(1));
      break;
    default:
      break;
  }
}

void TForm_m::PromptHumanTurn() {
  LB_Man->SetCaption(Text(26) + QLatin1Char(' ') + QString::fromStdString(Settings.Names[0]));
  LB_ManMoney->SetCaption(Text(16) + QString::number(Game->Human->Money));
  if (CheckGameOver()) {
    M_StartNewGame();
    return;
  }
  if (Game->GetBet() > Game->Human->Money) {
    Interaction.ShowMessage(Addressed(Text(0) + QLatin1Char('\r') + Text(33)));
  }
}

void TForm_m::EndOfDeal() {
  CardsOpen = true;
  Client->repaint();
  // Seats beyond this game's players may still carry InDeal from an earlier, larger game.
  const std::size_t players = static_cast<std::size_t>(std::max(0, Game->SeatCount));
  for (std::size_t i = 0; i < SeatViews.size() && i < players; ++i) {
    const VisGamer& record = SeatViews[i];
    if (record.Seat == nullptr || !record.Seat->InDeal) continue;
    record.Label->SetCaption(record.Label->Caption() + QLatin1Char('\r') + Text(36) + QLatin1Char(' ') +
                             QString::number(record.Seat->HandPoints));
  }

  if (!Game->SvaraPending) {
    const int winner = Game->SeatIndexOf(Game->RingHead);
    LB_Man->SetCaption(Text(24) + (winner >= 0 ? SeatViews[static_cast<std::size_t>(winner)].Name : QString()));
    LB_ManMoney->SetCaption(Text(16) + QString::number(Game->Human->Money));
    if (CheckGameOver()) M_StartNewGame();
    return;
  }

  QString svara = Text(25);
  const TGamerTarv* seat = Game->RingHead;
  for (int step = 0; seat != nullptr && step < SeatSlots; ++step) {
    svara += QLatin1Char(' ') + SeatViews[static_cast<std::size_t>(seat->Index)].Name;
    seat = seat->Next;
    if (seat == Game->RingHead) break;
  }
  LB_Man->SetCaption(svara);

  TGamerTarv& human = *Game->Human;
  if (human.IsLinked()) return;
  const QString offer = Text(50) + QString::number(Game->Pot) + QLatin1Char('\r') + LB_Man->Caption();
  if (!Interaction.Ask(offer, Text(38), TQuestionIcon::Question)) return;
  const int32_t half = Game->Pot / 2;
  if (!human.CanPay(half)) {
    Interaction.ShowMessage(Addressed(Text(51)));
    return;
  }
  if (!human.CanPay(static_cast<int32_t>(std::min<int64_t>(int64_t{half} + Settings.MinBet, INT32_MAX)))) {
    Interaction.Ask(Text(34), Text(38), TQuestionIcon::Warning);
    return;
  }
  if (Game->JoinSvara(human)) {
    // The pot and the money change at once; show them rather than wait for the re-deal.
    LB_Kon->SetCaption(QString::number(Game->Pot));
    LB_ManMoney->SetCaption(Text(16) + QString::number(human.Money));
  }
}

bool TForm_m::CheckGameOver() {
  if (!Game || Game->SvaraDeal) return false;
  switch (Game->GameOverState()) {
    case HumanWon:
      Interaction.ShowMessage(Addressed(Text(31)));
      return true;
    case HumanBroke:
      Interaction.ShowMessage(Addressed(Text(4) + QString::number(Game->MinBet) + QLatin1Char('\r') + Text(0) +
                                        QLatin1Char('\r') + Text(32)));
      return true;
    default:
      return false;
  }
}

void TForm_m::Timer1Timer() {
  if (!Game) return;
  if (!Game->DealActive) {
    Timer1->setInterval(FastBlink);
    NextBlinkColour(*LB_Man);
    return;
  }
  Timer1->setInterval(SlowBlink);
  LB_Man->SetFontColour(Qt::black);
  const int dealer = Game->SeatIndexOf(Game->Dealer);
  if (dealer < 0 || dealer >= static_cast<int>(SeatViews.size())) return;
  TTextLabel& label = *SeatViews[static_cast<std::size_t>(dealer)].Label;
  if (label.Caption() == Text(10)) {
    Timer1->setInterval(FastBlink);
    NextBlinkColour(label);
  } else {
    label.SetFontColour(Qt::black);
  }
}

void TForm_m::NextBlinkColour(TTextLabel& label) {
  ++BlinkStep;
  if (BlinkStep >= 2 && BlinkStep <= 12) {
    label.SetFontColour(BlinkColours[static_cast<std::size_t>(BlinkStep - 2)]);
  } else {
    BlinkStep = 1;
  }
}
