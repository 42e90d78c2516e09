// The human's commands: Play, Drop and Open for his turn, + and - for the bet Play uses.
// Each check refuses with its own message and leaves everything as it was.
#include <algorithm>

#include "engine/Tgamer.h"
#include "ui/main_window.h"
#include "ui/text_label.h"
#include "ui/user_interaction.h"

void TForm_m::P_Play() {
  TGamerTarv& human = *Game->Human;
  if (!Game->DealActive) {
    Interaction.ShowMessage(Addressed(Text(18)));
    return;
  }
  if (Game->Current != Game->Human) {
    Interaction.ShowMessage(Addressed(Text(19)));
    return;
  }
  if (Game->GetBet() > human.Money) {
    Interaction.ShowMessage(Addressed(Text(0)));
    return;
  }
  const int32_t bet = BetBox->Caption().toInt();
  if (2 * int64_t{bet} > human.Money &&
      !Interaction.Ask(Text(34) + QLatin1Char('\r') + Text(6) + QLatin1Char('?'), Text(38), TQuestionIcon::Warning)) {
    return;
  }
  human.Decision = DecisionBet;
  Game->SetBet(bet);
  if (!Game->DoTurn()) {
    Game->DealActive = false;
    Interaction.ShowMessage(QStringLiteral("Error in Turn"));
    return;
  }
  ShowDecision(human);
  LB_ManMoney->SetCaption(Text(16) + QString::number(human.Money));
  if (Game->DealActive) {
    Game->Current = human.Next;
    RunComputerTurns();
  }
}

void TForm_m::P_Drop() {
  TGamerTarv& human = *Game->Human;
  if (!Game->DealActive) {
    Interaction.ShowMessage(Addressed(Text(18)));
    return;
  }
  if (Game->Current != Game->Human) {
    Interaction.ShowMessage(Text(19));
    return;
  }
  human.Decision = DecisionDrop;
  if (!Game->DoTurn()) {
    Game->DealActive = false;
    Interaction.ShowMessage(QStringLiteral("Error in Turn"));
    return;
  }
  ShowDecision(human);
  if (Game->DealActive) {
    Game->Current = human.Next;
    RunComputerTurns();
  } else {
    EndOfDeal();
  }
}

void TForm_m::P_OpenAll() {
  TGamerTarv& human = *Game->Human;
  if (!Game->DealActive) {
    Interaction.ShowMessage(Addressed(Text(18)));
    return;
  }
  if (Game->Current != Game->Human) {
    Interaction.ShowMessage(Addressed(Text(19)));
    return;
  }
  if (Game->SetNumber == 1 && Game->Dealer != Game->Human && !Game->SvaraDeal) {
    Interaction.ShowMessage(Addressed(Text(21)));
    return;
  }
  if (Game->GetBet() > human.Money) {
    Interaction.ShowMessage(Text(0));
    return;
  }
  human.Decision = DecisionOpen;
  if (!Game->DoTurn()) {
    Game->DealActive = false;
    Interaction.ShowMessage(QStringLiteral("Error in Turn"));
    return;
  }
  ShowDecision(human);
  LB_ManMoney->SetCaption(Text(16) + QString::number(human.Money));
  EndOfDeal();
}

void TForm_m::BetPlusExecute() {
  if (!Game->DealActive) return;
  const int32_t bet = BetBox->Caption().toInt();
  if (bet >= Game->MaxBet) {
    Interaction.ShowMessage(Addressed(Text(5) + QString::number(Game->MaxBet)));
    return;
  }
  const int64_t raised = int64_t{bet} + Game->MinBet;
  if (raised > Game->Human->Money) {
    Interaction.ShowMessage(Text(0));
    return;
  }
  BetBox->SetCaption(QString::number(static_cast<int32_t>(raised)));
}

void TForm_m::BetMinusExecute() {
  if (!Game->DealActive) return;
  const int32_t bet = BetBox->Caption().toInt();
  if (bet > Game->GetBet()) {
    // Never below the current bet: Play would lower the stake the others paid.
    BetBox->SetCaption(QString::number(std::max(bet - Game->MinBet, Game->GetBet())));
  } else {
    Interaction.ShowMessage(Addressed(Text(4) + QString::number(Game->GetBet())));
  }
}
