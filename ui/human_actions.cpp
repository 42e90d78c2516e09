// The human's commands: Play, Drop and Open for his turn, + and - for the bet Play uses.
// The table session checks each one; a refusal is told here with its own message.
#include "engine/table_session.h"
#include "ui/main_window.h"
#include "ui/table_view.h"
#include "ui/user_interaction.h"

void TForm_m::P_Play() { ShowRefusal(session_->Play(), true); }

// Drop's "Not your turn" is the one that does not name the player.
void TForm_m::P_Drop() {
  const TRefusal refusal = session_->Drop();
  ShowRefusal(refusal, refusal != TRefusal::NotYourTurn);
}

// Open's "Not enough money" is the one that does not name the player.
void TForm_m::P_OpenAll() {
  const TRefusal refusal = session_->Open();
  ShowRefusal(refusal, refusal != TRefusal::CannotPayBet);
}

void TForm_m::BetPlusExecute() {
  const TRefusal refusal = session_->RaiseStake();
  Client->ShowStake();
  ShowRefusal(refusal, refusal != TRefusal::CannotPayRaise);
}

void TForm_m::BetMinusExecute() {
  const TRefusal refusal = session_->LowerStake();
  Client->ShowStake();
  ShowRefusal(refusal, true);
}

void TForm_m::ShowRefusal(TRefusal refusal, bool addressed) {
  const TCardGameTarv& game = session_->Game();
  QString text;
  switch (refusal) {
    case TRefusal::None:
      return;
    case TRefusal::DealRunning:
      text = Text(TextId::PleaseEndCurrentGame);
      break;
    case TRefusal::NoDeal:
      text = Text(TextId::PleaseStartNewGame);
      break;
    case TRefusal::NotYourTurn:
      text = Text(TextId::NotYourTurn);
      break;
    case TRefusal::CannotPayBet:
    case TRefusal::CannotPayRaise:
      text = Text(TextId::NotEnoughMoney);
      break;
    case TRefusal::NotDealer:
      text = Text(TextId::OpenIfDealer);
      break;
    case TRefusal::AtMaxBet:
      text = Text(TextId::MaxBet) + QString::number(game.MaxBet);
      break;
    case TRefusal::AtCurrentBet:
      text = Text(TextId::MinBet) + QString::number(game.GetBet());
      break;
  }
  interaction_.ShowMessage(addressed ? Addressed(text) : text);
}
