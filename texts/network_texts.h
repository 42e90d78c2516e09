// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// The words of a table played over the network at the desktop: the Game menu's items,
// the dialogs that host and join a table and what they tell, beside the 80 of the text
// tables. UTF-8. The table's own words come from its presenter, at the host.
struct TNetworkTexts {
  std::string_view InviteMenu;  // the Game menu's items
  std::string_view JoinMenu;
  // Invite friends: the dialog's caption, what it asks and what it shows once the table is open.
  std::string_view InviteCaption;
  std::string_view SeatsForPeople;
  std::string_view SeatWord;  // then a blank and the seat's number
  std::string_view TurnTime;
  std::string_view Port;
  std::string_view OpenTable;
  std::string_view Addresses;
  std::string_view Code;
  std::string_view Link;
  std::string_view AtTable;
  std::string_view FreeSeat;
  std::string_view Away;
  std::string_view CloseTable;
  std::string_view Close;
  std::string_view NoSeatChosen;
  std::string_view PortRefused;  // then a blank and the port
  std::string_view OtherPort;    // on the next line
  // Join a table.
  std::string_view JoinCaption;
  std::string_view Address;
  std::string_view Name;
  std::string_view Join;
  std::string_view Cancel;
  std::string_view NoAddress;
  std::string_view NoCode;
  std::string_view NoName;
  std::string_view Joining;
  std::string_view NoTable;
  // At a joined table.
  std::string_view LeaveQuestion;
  std::string_view ConnectionLost;
  std::string_view SecondsLeft;  // after the number of seconds a person has left for his turn
  // The network module could not be loaded.
  std::string_view NoNetwork;
};

// Russian for 1, English for any other code.
const TNetworkTexts& NetworkTextsFor(uint16_t language);
