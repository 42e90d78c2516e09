// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/seat_table.h"
#include "net/protocol.h"

class TSoundOutput;
class TUserInteraction;

// A seat's table that runs on another computer: it holds what the host's messages say
// and nothing else (the words, the cards the seat may see), and sends the seat's
// commands and answers back. The host decides everything, refusals included. The table
// turns so that its own seat sits at the bottom, where the host's seat 0 sits at home:
// the seats it names are the host's seats turned by the own seat's number.
class TRemoteTable final : public TSeatTable {
 public:
  // Where the seat's commands and answers go: to the host.
  struct TSend {
    std::function<void(TClientCommand)> Command;
    std::function<void(bool yes)> Answer;
  };

  TRemoteTable(uint16_t language, TUserInteraction& ui, TSend send);

  void SetSounds(TSoundOutput* sounds) { sounds_ = sounds; }

  // The host's messages to this seat.
  void Show(const TRemoteView& view);
  void Tell(const TBox& box);
  void Ask(const TQuestionMessage& question);
  void CountDown(const TCountdown& countdown);
  void Refused(const TRefused& refused);

  void SetView(TProgramView* view) override { view_ = view; }
  const std::string& SeatLabel(int seat) const override { return SeatOf(seat).Label; }
  const std::string& SeatName(int seat) const override { return SeatOf(seat).Name; }
  TSeatShown Seat(int seat) const override;
  const std::string& Status() const override { return status_; }
  const std::string& Pot() const override { return shown_.Pot; }
  const std::string& Bet() const override { return shown_.Bet; }
  const std::string& Money() const override { return shown_.Money; }
  const std::string& Points() const override { return shown_.Points; }
  bool DealRunning() const override { return shown_.DealRunning; }
  int DealerSeat() const override { return Place(shown_.Dealer); }
  int WaitingSeat() const override { return Place(shown_.WaitingSeat); }
  // The host waits for no one here: a move on this screen holds nothing at the table.
  bool PlayWaits() const override { return false; }
  const std::optional<TTableQuestion>& Question() const override { return question_; }
  uint16_t Language() const override { return language_; }

  void Deal() override { send_.Command(TClientCommand::Deal); }
  void Play() override { send_.Command(TClientCommand::Play); }
  void Drop() override { send_.Command(TClientCommand::Drop); }
  void Open() override { send_.Command(TClientCommand::Open); }
  void RaiseStake() override { send_.Command(TClientCommand::Raise); }
  void LowerStake() override { send_.Command(TClientCommand::Lower); }
  void Answer(bool yes) override;
  void EndWait() override {}

 private:
  const TRemoteSeat& SeatOf(int seat) const { return shown_.Seats.at(static_cast<std::size_t>(HostSeat(seat))); }
  // The host's seat at a place of this table, and the place of a host's seat (-1 stays -1).
  int HostSeat(int place) const { return (place + shown_.Seat) % Seats; }
  int Place(int hostSeat) const { return hostSeat < 0 ? hostSeat : (hostSeat - shown_.Seat + Seats) % Seats; }

  const uint16_t language_;
  TUserInteraction& ui_;
  TSend send_;
  TProgramView* view_ = nullptr;
  TSoundOutput* sounds_ = nullptr;
  TRemoteView shown_;
  std::string status_;
  std::optional<TTableQuestion> question_;
};
