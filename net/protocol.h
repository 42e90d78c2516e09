// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/card.h"
#include "game/program_view.h"
#include "game/table_sound.h"
#include "game/user_interaction.h"

// The messages of the network table (docs/protocol.md), as plain values, and their JSON
// frames. Qt's JSON reader parses; every field is checked here before a value is made.

inline constexpr int ProtocolVersion = 1;
// A frame over this many bytes is refused unread.
inline constexpr qsizetype MaxMessageBytes = 64 * 1024;
// Names and codes are short; anything longer is refused as malformed.
inline constexpr qsizetype MaxNameBytes = 64;
inline constexpr qsizetype MaxCodeBytes = 64;
inline constexpr qsizetype MaxTextBytes = 4096;

// ---- client to host ----

enum class TClientCommand { Deal, Play, Drop, Open, Raise, Lower };

struct THello {
  int Protocol = ProtocolVersion;
  std::string Code;
  std::string Name;
  uint16_t Language = 0;  // 0 English, 1 Russian (the texts' numbering)
  std::string Token;      // empty: a new seat
};

struct TClientMessage {
  enum class TType { Hello, Command, Answer, Leave };
  TType Type = TType::Leave;
  THello Hello;                                   // Hello
  TClientCommand Command = TClientCommand::Deal;  // Command
  bool Yes = false;                               // Answer
};

// Why the host refused a message (the `reason` of `refused`).
enum class TRefuseReason {
  Version,
  Code,
  Full,
  Token,
  Malformed,
  TooLarge,
  TooFast,
  NoQuestion,
  NotBetweenDeals,
};

struct TDecodedClient {
  std::optional<TClientMessage> Message;
  TRefuseReason Reason = TRefuseReason::Malformed;  // why there is no message
};

// The host's decoder: a pure function of the frame's bytes. A hello of another protocol
// version decodes with only its Protocol set, so that the host can answer `version`.
TDecodedClient DecodeClientMessage(QByteArrayView bytes);
QByteArray EncodeClientMessage(const TClientMessage& message);

// ---- host to client ----

struct TRemoteSeat {
  std::string Name;
  std::string Label;
  bool Seated = false;
  bool Hand = false;    // it holds cards in the running (or last) deal
  bool FaceUp = false;  // Cards are the seat's three cards; empty slots otherwise
  std::array<Card, 3> Cards{};
  bool Person = false;     // a person plays it (else a computer player)
  bool Connected = false;  // that person is connected now
};

// One seat's table as the host sent it: the words its presenter shows, the cards it may
// see, and the change that made it.
struct TRemoteView {
  int Seat = 0;
  TTableChange Change = TTableChange::Restored;
  int ChangeSeat = -1;
  TTableMove Move;
  std::string Status, Pot, Bet, Money, Points;
  int Dealer = -1;
  int ToAct = -1;
  bool DealRunning = false;
  bool CardsOpen = false;
  int WaitingSeat = -1;
  std::array<TRemoteSeat, 5> Seats{};
  std::optional<TTableSound> Sound;
};

struct TWelcome {
  int Protocol = ProtocolVersion;
  int Seat = 0;
  std::string Token;
  int TurnTime = 60;  // seconds
};

struct TRefused {
  TRefuseReason Reason = TRefuseReason::Malformed;
  std::string Text;
  int Protocol = ProtocolVersion;  // sent with Version only
};

enum class TBoxIcon { Information, Warning, Error };

struct TBox {
  std::string Text;
  std::string Caption;
  TBoxIcon Icon = TBoxIcon::Information;
};

struct TQuestionMessage {
  std::string Text;
  std::string Caption;
  TQuestionIcon Icon = TQuestionIcon::Warning;
};

struct TCountdown {
  int Seat = 0;
  int Seconds = 0;
};

enum class TCloseReason { HostClosed, Left };

struct TClosed {
  TCloseReason Reason = TCloseReason::HostClosed;
  std::string Text;
};

using THostMessage = std::variant<TWelcome, TRefused, TRemoteView, TBox, TQuestionMessage, TCountdown, TClosed>;

QByteArray EncodeHostMessage(const THostMessage& message);
// The client's decoder: a pure function of the frame's bytes; no value for a frame that
// is not one of the host's messages with every field in range.
std::optional<THostMessage> DecodeHostMessage(QByteArrayView bytes);

// A card on the wire: rank A T J Q K and suit C D H S ("QH"), the Joker "joker".
std::string CardWord(const Card& card);
std::optional<Card> CardOfWord(std::string_view word);
