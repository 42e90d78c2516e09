// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/network/hosted_table.h"

#include <QHostAddress>

#include "net/os_random.h"

namespace {
// Puts the program's table on a port and keeps it there for the life of one object. Open listens
// first, then creates the host and hands it to the listener; the destructor takes it off again
// before closing it. Guests asks the host for each seat's state at the moment of the call.
TTableHostOptions HostOptions(const THostRequest& request) {
  TTableHostOptions options;
  options.PeopleSeats = request.PeopleSeats;
  options.TurnTime = std::chrono::seconds(request.TurnTime);
  return options;
}
}  // namespace

std::unique_ptr<THostedNetworkTable> THostedNetworkTable::Open(TTarvProgram& program, const THostRequest& request) {
  // The table opens to guests only once its port is there.
  std::unique_ptr<THostedNetworkTable> table(new THostedNetworkTable());
  if (table->listener_.Listen(QHostAddress::Any, request.Port) == 0) return nullptr;
  table->seats_ = request.PeopleSeats;
  table->host_ = std::make_unique<TTableHost>(program, HostOptions(request), RandomJoinCode());
  THostedNetworkTable* const shown = table.get();
  // OnGuestsChanged is read when the event comes, so it may be set after Open returns.
  table->host_->OnSeatsChanged = [shown] {
    if (shown->OnGuestsChanged) shown->OnGuestsChanged();
  };
  table->listener_.AddTable(*table->host_);
  return table;
}

// Every guest is told that the table ends before the port closes.
THostedNetworkTable::~THostedNetworkTable() {
  // There is no host when Open gave up because listening failed.
  if (!host_) return;
  listener_.RemoveTable(*host_);
  host_->Close();
}

std::vector<TGuestSeat> THostedNetworkTable::Guests() const {
  std::vector<TGuestSeat> guests;
  for (const int seat : seats_) {
    const THostSeatState state = host_->SeatState(seat);
    guests.push_back({seat, state.Taken, state.Connected, state.Name});
  }
  return guests;
}
