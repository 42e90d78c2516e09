// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/network/joined_table.h"

#include <QString>

TJoinedNetworkTable::TJoinedNetworkTable(const TJoinQuery& query, TUserInteraction& ui)
    : table_(query.Language, ui,
             {[this](TClientCommand command) { client_.Send(command); }, [this](bool yes) { client_.Answer(yes); }}) {
  client_.OnWelcome = [this](const TWelcome&) {
    seated_ = true;
    if (OnJoined) OnJoined(true, {});
  };
  client_.OnView = [this](const TRemoteView& view) { table_.Show(view); };
  client_.OnBox = [this](const TBox& box) { table_.Tell(box); };
  client_.OnQuestion = [this](const TQuestionMessage& question) { table_.Ask(question); };
  client_.OnCountdown = [this](const TCountdown& countdown) { table_.CountDown(countdown); };
  client_.OnRefused = [this](const TRefused& refused) { table_.Refused(refused); };
  client_.OnEnded = [this](const TClientEnd& end) { Ended(end); };
  client_.Join({QString::fromStdString(query.Address), query.Port, query.Code, query.Name, query.Language, {}});
}

// Before a seat: the host refused the hello, or no host answered. After it: the host's
// word of the end, or none when the connection broke.
void TJoinedNetworkTable::Ended(const TClientEnd& end) {
  if (!seated_) {
    if (OnJoined) OnJoined(false, end.Refusal ? end.Refusal->Text : std::string());
    return;
  }
  if (OnEnded) OnEnded(end.Closed ? end.Closed->Text : std::string());
}
