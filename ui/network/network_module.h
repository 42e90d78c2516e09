// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSeatTable;
class TSoundOutput;
class TTarvProgram;
class TUserInteraction;

// The network table as the window sees it. The module that implements it links Qt's
// network, WebSockets and HTTP server and libqrencode; the window loads it only when a
// table is hosted or joined, so a start of the game loads none of them.

// Invite friends: the seats for people, their turn time and the port to listen on.
struct THostRequest {
  std::vector<int> PeopleSeats;  // among 1..4
  int TurnTime = 60;             // seconds
  uint16_t Port = 7345;
};

// What the host's window shows of one seat for people.
struct TGuestSeat {
  int Seat = 0;
  bool Taken = false;
  bool Connected = false;
  std::string Name;
};

// A table this program hosts: its game is the program's own, played at seat 0 in the window.
class THostedTable {
 public:
  virtual ~THostedTable() = default;
  virtual const std::string& Code() const = 0;
  virtual uint16_t Port() const = 0;
  virtual std::vector<TGuestSeat> Guests() const = 0;
  // A guest sat down, left, or lost or regained his connection.
  std::function<void()> OnGuestsChanged;
};

// Join a table: where, with which code, and as whom.
struct TJoinQuery {
  std::string Address;
  uint16_t Port = 7345;
  std::string Code;
  std::string Name;
  uint16_t Language = 0;  // every word of the table comes in it
};

// A table joined on another computer, shown from the seat the host gave.
class TJoinedTable {
 public:
  virtual ~TJoinedTable() = default;
  virtual TSeatTable& Table() = 0;
  // Where the table's sounds go; none while the sounds are off.
  virtual void SetSounds(TSoundOutput* sounds) = 0;
  // Between deals: the seat goes back to a computer player, and the table ends here.
  virtual void Leave() = 0;
  // The host seated the player, or refused him (the host's words) or could not be
  // reached (no words).
  std::function<void(bool seated, const std::string& refusal)> OnJoined;
  // After the seat was taken: the table ended here (closed by the host, left, lost), and why.
  std::function<void(const std::string& text)> OnEnded;
};

class TNetworkModule {
 public:
  // Listens on the request's port for the program's table; null when the port cannot be opened.
  virtual std::unique_ptr<THostedTable> Host(TTarvProgram& program, const THostRequest& request) = 0;
  // Starts joining: OnJoined tells how it went. Boxes and questions of the table go to ui.
  virtual std::unique_ptr<TJoinedTable> Join(const TJoinQuery& query, TUserInteraction& ui) = 0;
  // This computer's addresses that others may reach, those of the local network first.
  virtual std::vector<std::string> Addresses() const = 0;
  // The QR code of text, one pixel a module with a quiet zone of four; null when text is too long.
  virtual QImage QrCode(const std::string& text) const = 0;

 protected:
  ~TNetworkModule() = default;
};

// The module's one exported function, looked up by this name.
extern "C" {
typedef TNetworkModule* (*TNetworkModuleEntry)();
}
inline constexpr const char* NetworkModuleEntry = "tarv_network_module";
