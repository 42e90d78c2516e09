// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/network/remote_table.h"

#include <algorithm>
#include <utility>

#include "game/program_view.h"
#include "game/table_sound.h"
#include "game/user_interaction.h"
#include "texts/network_texts.h"

TRemoteTable::TRemoteTable(uint16_t language, TUserInteraction& ui, TSend send)
    : language_(language), ui_(ui), send_(std::move(send)) {}

TSeatShown TRemoteTable::Seat(int seat) const {
  const TRemoteSeat& remote = SeatOf(seat);
  TSeatShown shown;
  shown.Seated = remote.Seated;
  shown.HandShown = remote.Hand;
  shown.FaceUp = remote.FaceUp;
  if (remote.FaceUp) shown.Cards = remote.Cards;
  return shown;
}

// As at home: the step's sound, then the change on the screen.
void TRemoteTable::Show(const TRemoteView& view) {
  shown_ = view;
  shown_.Seat = std::clamp(view.Seat, 0, Seats - 1);
  status_ = view.Status;
  TTableMove move = view.Move;
  for (int& seat : move.Seats) seat = Place(std::clamp(seat, 0, Seats - 1));
  if (sounds_ && view.Sound) sounds_->Play(*view.Sound);
  if (view_) view_->TableChanged(view.Change, Place(std::clamp(view.ChangeSeat, -1, Seats - 1)), move);
}

void TRemoteTable::Tell(const TBox& box) {
  if (box.Icon == TBoxIcon::Error) {
    ui_.ShowError(box.Text);
  } else {
    ui_.ShowMessage(box.Text);
  }
}

// The question waits, as at home, until the front end has its answer.
void TRemoteTable::Ask(const TQuestionMessage& question) {
  question_ = TTableQuestion{question.Text, question.Caption, question.Icon};
  if (view_) view_->QuestionWaiting();
}

void TRemoteTable::Answer(bool yes) {
  if (!question_) return;
  question_.reset();
  send_.Answer(yes);
}

// The last seconds of a person's turn, at the end of the status line that names him.
void TRemoteTable::CountDown(const TCountdown& countdown) {
  status_ = shown_.Status + " - " + std::to_string(countdown.Seconds) + ' ' +
            std::string(NetworkTextsFor(language_).SecondsLeft);
  if (view_) view_->TableChanged(TTableChange::Stake, -1, {});
}

void TRemoteTable::Refused(const TRefused& refused) {
  if (!refused.Text.empty()) ui_.ShowMessage(refused.Text);
}
