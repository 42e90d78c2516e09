// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/table_host.h"

#include <algorithm>
#include <cmath>

#include "game/tarv_program.h"
#include "net/connection.h"
#include "net/net_texts.h"
#include "net/os_random.h"

namespace {
// Steps of the table that end a turn: a person's next turn after one of them is a new one.
bool EndsATurn(TTableChange change) {
  // Changes outside this list leave steps_ as it is, so they do not renew the time of a turn that
  // is already running.
  switch (change) {
    case TTableChange::Dealt:
    case TTableChange::Decision:
    case TTableChange::HandsOpened:
    case TTableChange::DealEnded:
    case TTableChange::Joined:
    case TTableChange::Cleared:
    case TTableChange::Restored:
      return true;
    default:
      return false;
  }
}

// At most this many turns of gone people in a row are played out in one settling; a deal
// has far fewer turns before it waits for someone who is connected.
constexpr int MaxSettleRounds = 256;
}  // namespace

TTableHost::TTableHost(TTarvProgram& program, TTableHostOptions options, std::string code)
    : program_(program), options_(std::move(options)), code_(std::move(code)) {
  for (const int seat : options_.PeopleSeats) {
    // With HostSeated, a list of {0, -1, 2, 2} makes one seat, number 2: 0 is the host's own, -1
    // is out of range and the second 2 is already there.
    const bool usable = seat >= 0 && seat < TTablePresenter::Seats && !(seat == 0 && options_.HostSeated);
    if (!usable || SeatOf(seat) != nullptr) continue;
    auto& added = seats_.emplace_back(std::make_unique<THostSeat>(seat, program_.Settings()));
    added->OnChanged = [this](THostSeat& at, TTableChange change, int changeSeat, const TTableMove& move,
                              std::optional<TTableSound> sound) { Changed(at, change, changeSeat, move, sound); };
    // A message for a seat without a connection is dropped here; Sit sends a question that still
    // waits once the person is back.
    added->OnMessage = [](THostSeat& at, const THostMessage& message) {
      if (at.Connection != nullptr) at.Connection->Send(message);
    };
    program_.AddSeat(added->Presenter());
  }
  // The names from before the first guest; Free and Close put them back when a seat returns to a
  // computer.
  for (std::size_t i = 0; i < firstNames_.size(); ++i) firstNames_[i] = program_.Settings().Names[i];
  ApplyPeople();
  program_.ShuffleFrom(&shuffleSeeds_);
  // Ten looks a second, so a new second of the countdown goes out about a tenth of a second late
  // at most while the event loop is free.
  turnTimer_.setInterval(100);
  connect(&turnTimer_, &QTimer::timeout, this, &TTableHost::TurnTick);
}

// Close comes first, as it still renames seats in the program. The presenters and shuffleSeeds_
// belong to this object, so the program has to let go of them before the members are destroyed.
TTableHost::~TTableHost() {
  Close();
  for (const auto& seat : seats_) program_.RemoveSeat(seat->Presenter());
  program_.ShuffleFrom(nullptr);
}

THostSeat* TTableHost::SeatOf(int seat) {
  const auto found =
      std::find_if(seats_.begin(), seats_.end(), [seat](const auto& at) { return at->Number() == seat; });
  return found == seats_.end() ? nullptr : found->get();
}

THostSeat* TTableHost::SeatOf(const TConnection* connection) {
  const auto found =
      std::find_if(seats_.begin(), seats_.end(), [connection](const auto& at) { return at->Connection == connection; });
  return found == seats_.end() ? nullptr : found->get();
}

// A number out of range gives the default state. The name is filled in for a seat that is not for
// people too, and its three flags then stay false.
THostSeatState TTableHost::SeatState(int seat) const {
  THostSeatState state;
  if (seat < 0 || seat >= TTablePresenter::Seats) return state;
  state.Name = program_.Settings().Names[static_cast<std::size_t>(seat)];
  for (const auto& at : seats_) {
    if (at->Number() != seat) continue;
    state.ForPeople = true;
    state.Taken = at->Taken;
    state.Connected = at->Connection != nullptr;
  }
  return state;
}

// Finds a seat, binds the connection to it and brings the guest up to date. A hello with a token
// can only take back the seat holding that token and is never given a free one instead; a hello
// without one takes a free seat or is refused.
void TTableHost::Sit(TConnection* connection, const THello& hello) {
  connection->SetLanguage(hello.Language);
  const auto refuse = [this, connection](TRefuseReason reason) {
    connection->Seated = true;  // refused here: the listener's wait for a hello is over
    Release(connection, TRefused{reason, RefusalText(reason, connection->Language()), ProtocolVersion});
  };
  THostSeat* seat = nullptr;
  const bool back = !hello.Token.empty();
  for (const auto& at : seats_) {
    // New guests get the first free seat in the order of PeopleSeats: with {1, 2, 3, 4} and seats
    // 1 and 3 taken, the next guest sits at 2.
    const bool fits = back ? at->Taken && at->Token == hello.Token : !at->Taken;
    if (fits) {
      seat = at.get();
      break;
    }
  }
  if (seat == nullptr) {
    Tell(std::string("refused a guest: ") + (back ? "unknown token" : "every seat for people is taken"));
    refuse(back ? TRefuseReason::Token : TRefuseReason::Full);
    return;
  }
  // Someone may come back before the old connection is known to be broken. The newer one wins, and
  // the old one is closed with its handlers detached, so its end cannot mark the seat as gone.
  if (TConnection* before = std::exchange(seat->Connection, nullptr)) Release(before);
  seat->Connection = connection;
  connection->Seated = true;
  seat->SetLanguage(hello.Language);
  SetName(seat->Number(), hello.Name);
  // A returning person keeps token and place among the people; only a new guest changes who plays.
  if (!back) {
    seat->Taken = true;
    seat->Token = RandomToken();
    ApplyPeople();
  }
  // The seat is looked up anew for each message, so a connection that has lost its seat can no
  // longer act for it.
  connection->OnMessage = [this, connection](const TClientMessage& message) {
    if (THostSeat* at = SeatOf(connection)) Received(*at, message);
  };
  connection->OnGone = [this, connection] {
    if (THostSeat* at = SeatOf(connection)) Gone(*at, connection);
    connection->deleteLater();
  };
  Tell("seat " + std::to_string(seat->Number()) + (back ? " taken back by " : " taken by ") + hello.Name);
  // The welcome goes before the view and the question, because the client sends no answer until it
  // is seated. The turn time is cut to whole seconds: 60000 ms is sent as 60, 1500 ms as 1.
  connection->Send(
      TWelcome{ProtocolVersion, seat->Number(), seat->Token,
               static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(options_.TurnTime).count())});
  SendViews();
  if (const std::optional<TQuestionMessage> question = seat->WaitingQuestion()) connection->Send(*question);
  if (OnSeatsChanged) OnSeatsChanged();
  Settle();
}

// Carries out one message of a seated guest through that seat's own presenter, then settles the
// table, since the message may have passed the turn to someone who is gone. Refusals here leave
// the connection and the seat as they are.
void TTableHost::Received(THostSeat& seat, const TClientMessage& message) {
  TTablePresenter& table = seat.Presenter();
  const TTableSession& session = program_.Session();
  switch (message.Type) {
    case TClientMessage::TType::Hello:
      seat.Connection->Refuse(TRefuseReason::Malformed);
      break;
    case TClientMessage::TType::Command:
      switch (message.Command) {
        case TClientCommand::Deal:
          table.Deal();
          break;
        case TClientCommand::Play:
          table.Play();
          break;
        case TClientCommand::Drop:
          table.Drop();
          break;
        case TClientCommand::Open:
          table.Open();
          break;
        case TClientCommand::Raise:
          table.RaiseStake();
          break;
        case TClientCommand::Lower:
          table.LowerStake();
          break;
      }
      break;
    case TClientMessage::TType::Answer:
      if (table.Question()) {
        table.Answer(message.Yes);
      } else {
        seat.Connection->Refuse(TRefuseReason::NoQuestion);
      }
      break;
    case TClientMessage::TType::Leave:
      // A seat can't be given up while a deal runs or while it owes an answer.
      if (session.ViewOf(seat.Number()).DealRunning || session.AskedSeat() == seat.Number()) {
        seat.Connection->Refuse(TRefuseReason::NotBetweenDeals);
        break;
      }
      Tell("seat " + std::to_string(seat.Number()) + " left");
      // The seat's pointer is emptied before the release, so Free below finds no connection and
      // does not close it a second time.
      Release(std::exchange(seat.Connection, nullptr),
              TClosed{TCloseReason::Left, ClosedText(TCloseReason::Left, seat.Language())});
      Free(seat);
      break;
  }
  Settle();
}

// Taken and the token stay set, which is what keeps the seat for its person. The other guests get
// a view showing the seat as not connected, and Settle plays its turn if it is due now.
void TTableHost::Gone(THostSeat& seat, TConnection* connection) {
  if (seat.Connection != connection) return;
  seat.Connection = nullptr;
  Tell("seat " + std::to_string(seat.Number()) + " lost its connection");
  SendViews();
  if (OnSeatsChanged) OnSeatsChanged();
  Settle();
}

// Makes the seat open to a new guest. Clearing the token means the former person can't take it
// back, and ApplyPeople must follow the change of Taken because it builds its list from that flag.
void TTableHost::Free(THostSeat& seat) {
  seat.Taken = false;
  seat.Token.clear();
  if (TConnection* connection = std::exchange(seat.Connection, nullptr)) Release(connection);
  SetName(seat.Number(), firstNames_[static_cast<std::size_t>(seat.Number())]);
  ApplyPeople();
  SendViews();
  if (OnSeatsChanged) OnSeatsChanged();
}

// A connection no seat holds any more goes on its own: nothing of it reaches the host, which
// may be gone before the connection has closed.
void TTableHost::Release(TConnection* connection, const std::optional<THostMessage>& last) {
  connection->OnMessage = nullptr;
  connection->OnGone = [connection] { connection->deleteLater(); };
  connection->Close(last);
}

// Can run twice, as the destructor calls it again: seats already emptied are passed over. Unlike
// Free, it sends no views and does not call OnSeatsChanged.
void TTableHost::Close() {
  turnTimer_.stop();
  for (const auto& seat : seats_) {
    if (TConnection* connection = std::exchange(seat->Connection, nullptr)) {
      Release(connection, TClosed{TCloseReason::HostClosed, ClosedText(TCloseReason::HostClosed, seat->Language())});
    }
    if (seat->Taken) {
      seat->Taken = false;
      seat->Token.clear();
      SetName(seat->Number(), firstNames_[static_cast<std::size_t>(seat->Number())]);
    }
  }
  ApplyPeople();
}

void TTableHost::ApplyPeople() {
  std::vector<int> people;
  for (const auto& seat : seats_) {
    if (seat->Taken) people.push_back(seat->Number());
  }
  program_.SetPeople(people, options_.HostSeated);
}

void TTableHost::SetName(int seat, const std::string& name) {
  program_.SetSeatName(seat, name);
  // The seats' own copies take the name as the program cut it.
  const std::string& kept = program_.Settings().Names[static_cast<std::size_t>(seat)];
  for (const auto& at : seats_) at->SetName(seat, kept);
}

void TTableHost::Changed(THostSeat& seat, TTableChange change, int changeSeat, const TTableMove& move,
                         std::optional<TTableSound> sound) {
  // Each seat's presenter reports a change separately, so one Dealt reported by four seats adds 4.
  // Only a difference from timedStep_ matters, not the amount.
  if (EndsATurn(change)) ++steps_;
  // A change the host did not make itself (the desktop's own seat, its watched computers)
  // may have brought a guest's turn: the rules look at the table once the change is done.
  if (!settling_ && !settleQueued_) {
    // One queued call serves a whole burst of changes. The timer is bound to this object, so the
    // call is dropped if the host is destroyed first. Changes made within Settle queue nothing, as
    // its loop looks at the table again.
    settleQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      settleQueued_ = false;
      Settle();
    });
  }
  // Only noted here; Settle frees the seats of gone people, outside the program's own
  // notification.
  if (change == TTableChange::Cleared) gameStarted_ = true;
  // One seat's presenter tells the table's own events for the log.
  if (&seat == seats_.front().get()) {
    if (change == TTableChange::Dealt) Tell("deal: seat " + std::to_string(changeSeat) + " deals");
    if (change == TTableChange::DealEnded) {
      Tell(changeSeat >= 0 ? "deal ended: seat " + std::to_string(changeSeat) + " wins" : "deal ended: svara");
    }
    if (change == TTableChange::Cleared) Tell("new game");
  }
  if (seat.Connection == nullptr) return;
  TRemoteView view = ViewFor(seat, change, changeSeat, move);
  view.Sound = sound;
  seat.Connection->Send(view);
}

// Builds the whole picture of the table as one seat may see it. Texts come from that seat's
// presenter, in its language, and the state of play from the session's view for that seat, so two
// guests get different views of the same moment.
TRemoteView TTableHost::ViewFor(const THostSeat& seat, TTableChange change, int changeSeat,
                                const TTableMove& move) const {
  const TTablePresenter& table = seat.Presenter();
  const TPlayerView seen = program_.Session().ViewOf(seat.Number());
  TRemoteView view;
  view.Seat = seat.Number();
  view.Change = change;
  view.ChangeSeat = changeSeat;
  view.Move = move;
  view.Status = table.Status();
  view.Pot = table.Pot();
  view.Bet = table.Bet();
  view.Money = table.Money();
  view.Points = table.Points();
  view.Dealer = seen.Dealer;
  // With no deal running nobody is to act, whatever seat the session still names.
  view.ToAct = seen.DealRunning ? seen.ToAct : -1;
  view.DealRunning = seen.DealRunning;
  view.CardsOpen = seen.CardsOpen;
  view.WaitingSeat = table.WaitingSeat();
  for (int i = 0; i < TTablePresenter::Seats; ++i) {
    const TSeenSeat& from = seen.Seats[static_cast<std::size_t>(i)];
    TRemoteSeat& to = view.Seats[static_cast<std::size_t>(i)];
    to.Name = table.SeatName(i);
    to.Label = table.SeatLabel(i);
    to.Seated = from.Seated;
    to.Hand = from.InDeal;
    to.FaceUp = from.InDeal && from.CardsSeen;
    // Cards are copied only when this seat may see them; otherwise the field keeps its default and
    // a hidden hand does not leave the host.
    if (to.FaceUp) to.Cards = from.Cards;
    const THostSeatState state = SeatState(i);
    const bool host = i == 0 && options_.HostSeated;
    to.Person = host || state.Taken;
    to.Connected = host || state.Connected;
  }
  return view;
}

// Sends the present state with no step of play behind it. It does not pass through Changed, so
// steps_ stays the same and a running turn keeps its deadline.
void TTableHost::SendViews() {
  for (const auto& seat : seats_) {
    if (seat->Connection != nullptr) seat->Connection->Send(ViewFor(*seat, TTableChange::Restored, -1, {}));
  }
}

// Plays for people who are gone until the table waits for someone else, then sets the turn clock.
// Answers and drops made here change the table and may lead back into this method, so settling_
// turns such calls away and the outer loop takes up their effects.
void TTableHost::Settle() {
  if (settling_) return;
  settling_ = true;
  const TTableSession& session = program_.Session();
  for (int round = 0; round < MaxSettleRounds; ++round) {
    program_.Table().FollowUp();
    for (const auto& seat : seats_) seat->Presenter().FollowUp();
    // A seat whose person is gone is kept only within the game.
    if (std::exchange(gameStarted_, false)) {
      for (const auto& seat : seats_) {
        if (seat->Taken && seat->Connection == nullptr) {
          Tell("seat " + std::to_string(seat->Number()) + " freed: a new game began without its person");
          Free(*seat);
        }
      }
    }
    bool acted = false;
    for (const auto& seat : seats_) {
      // Free seats are left to the computer and connected ones to their person; what remains is
      // taken seats whose person is gone.
      if (!seat->Taken || seat->Connection != nullptr) continue;
      if (session.AskedSeat() == seat->Number()) {
        seat->Presenter().Answer(false);
        acted = true;
      } else if (session.ToAct(seat->Number())) {
        Tell("seat " + std::to_string(seat->Number()) + " drops: its person is gone");
        seat->Presenter().Drop();
        acted = true;
      }
    }
    // A drop by seat 4 may bring the turn to seat 1, already passed in this round, so another
    // round follows each one that acted. A round with nothing to do ends the loop.
    if (!acted) break;
  }
  settling_ = false;
  TimeTurn();
}

// Seats without a connection are skipped, so computers and gone people are not timed. With
// HostSeated, seat 0 is not in seats_ and has no time limit either.
int TTableHost::Actor() const {
  const TTableSession& session = program_.Session();
  for (const auto& seat : seats_) {
    if (seat->Connection == nullptr) continue;
    if (session.AskedSeat() == seat->Number() || session.ToAct(seat->Number())) return seat->Number();
  }
  return -1;
}

void TTableHost::TimeTurn() {
  const int actor = Actor();
  if (actor < 0) {
    timedSeat_ = -1;
    turnTimer_.stop();
    return;
  }
  // Settle also runs for events that leave the turn alone. If seat 2 has used 20 of its 60 seconds
  // when seat 4 loses its connection, the seat and the step are the same and 40 seconds remain.
  // Comparing the seat alone would miss a second turn of the same person.
  if (actor == timedSeat_ && steps_ == timedStep_) return;
  timedSeat_ = actor;
  timedStep_ = steps_;
  deadline_ = std::chrono::steady_clock::now() + options_.TurnTime;
  countdownShown_ = -1;
  turnTimer_.start();
}

void TTableHost::TurnTick() {
  THostSeat* seat = SeatOf(timedSeat_);
  if (seat == nullptr) {
    turnTimer_.stop();
    return;
  }
  const auto left = deadline_ - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) {
    // Forgotten before acting, so that if this seat is still the one to act afterwards, TimeTurn
    // gives it a fresh deadline.
    timedSeat_ = -1;
    turnTimer_.stop();
    Tell("seat " + std::to_string(seat->Number()) + " ran out of time");
    if (seat->Presenter().Question()) seat->Presenter().Answer(false);
    // Checked after the answer, not instead of it: a No may leave the same seat to act, and then
    // it drops as well.
    if (program_.Session().ToAct(seat->Number())) seat->Presenter().Drop();
    Settle();
    return;
  }
  if (left > options_.Warning) return;
  // Rounded up, so 9.2 seconds left shows 10 and 0.3 shows 1. Zero is never sent, since a time
  // that has run out is handled above.
  const int seconds = static_cast<int>(std::ceil(std::chrono::duration<double>(left).count()));
  // Several ticks fall in the same second; only the first of them sends. TimeTurn resets the shown
  // value to -1, so a new turn's countdown starts afresh.
  if (seconds == countdownShown_) return;
  countdownShown_ = seconds;
  for (const auto& at : seats_) {
    // Everyone connected gets the countdown, with the number of the seat it is for.
    if (at->Connection != nullptr) at->Connection->Send(TCountdown{seat->Number(), seconds});
  }
}

void TTableHost::Tell(const std::string& line) {
  if (Log) Log(line);
}
