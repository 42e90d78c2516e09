// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace {
// A word of the protocol and the value it stands for.
template <typename T>
struct TWordOf {
  std::string_view Word;
  T Value;
};

// This table and those below serve both directions: WordFor encodes from them and ValueFor
// decodes. A value without a row would be sent as an empty word, which no table lists, so the
// decoder would refuse the frame. A new enumerator therefore needs its row here.
constexpr std::array<TWordOf<TClientCommand>, 6> CommandWords{{
    {"deal", TClientCommand::Deal},
    {"play", TClientCommand::Play},
    {"drop", TClientCommand::Drop},
    {"open", TClientCommand::Open},
    {"raise", TClientCommand::Raise},
    {"lower", TClientCommand::Lower},
}};

constexpr std::array<TWordOf<TRefuseReason>, 9> ReasonWords{{
    {"version", TRefuseReason::Version},
    {"code", TRefuseReason::Code},
    {"full", TRefuseReason::Full},
    {"token", TRefuseReason::Token},
    {"malformed", TRefuseReason::Malformed},
    {"too-large", TRefuseReason::TooLarge},
    {"too-fast", TRefuseReason::TooFast},
    {"no-question", TRefuseReason::NoQuestion},
    {"not-between-deals", TRefuseReason::NotBetweenDeals},
}};

constexpr std::array<TWordOf<TTableChange>, 11> ChangeWords{{
    {"cleared", TTableChange::Cleared},
    {"dealt", TTableChange::Dealt},
    {"decision", TTableChange::Decision},
    {"turn", TTableChange::HumanTurn},
    {"opened", TTableChange::HandsOpened},
    {"ended", TTableChange::DealEnded},
    {"joined", TTableChange::Joined},
    {"stake", TTableChange::Stake},
    {"restored", TTableChange::Restored},
    {"waiting", TTableChange::Waiting},
    {"chances", TTableChange::Chances},
}};

constexpr std::array<TWordOf<TTableSound>, 6> SoundWords{{
    {"deal", TTableSound::Deal},
    {"bet", TTableSound::Bet},
    {"drop", TTableSound::Drop},
    {"open", TTableSound::Open},
    {"won", TTableSound::PotWon},
    {"svara", TTableSound::Svara},
}};

constexpr std::array<TWordOf<TBoxIcon>, 3> BoxIconWords{{
    {"information", TBoxIcon::Information},
    {"warning", TBoxIcon::Warning},
    {"error", TBoxIcon::Error},
}};

constexpr std::array<TWordOf<TQuestionIcon>, 2> QuestionIconWords{{
    {"warning", TQuestionIcon::Warning},
    {"question", TQuestionIcon::Question},
}};

constexpr std::array<TWordOf<TCloseReason>, 2> CloseWords{{
    {"host-closed", TCloseReason::HostClosed},
    {"left", TCloseReason::Left},
}};

// A decoded language can only be 0 or 1, as these are the only rows.
constexpr std::array<TWordOf<uint16_t>, 2> LanguageWords{{{"en", 0}, {"ru", 1}}};

// The first row with the value wins; a value without a row gives an empty string rather than an
// error.
template <typename T, std::size_t N>
QString WordFor(const std::array<TWordOf<T>, N>& words, T value) {
  for (const auto& word : words) {
    if (word.Value == value) return QString::fromLatin1(word.Word.data(), static_cast<qsizetype>(word.Word.size()));
  }
  return {};
}

template <typename T, std::size_t N>
std::optional<T> ValueFor(const std::array<TWordOf<T>, N>& words, const QString& text) {
  // Named, not a temporary, because the view on the next line points into its bytes. The match is
  // exact, so "Deal" is not "deal".
  const QByteArray latin = text.toLatin1();
  const std::string_view word(latin.constData(), static_cast<std::size_t>(latin.size()));
  for (const auto& known : words) {
    if (known.Word == word) return known.Value;
  }
  return std::nullopt;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Reads one object's fields, each checked for its type and range; any failure makes the
// whole object bad, so a caller reads every field and asks Good() once.
class TFields {
 public:
  explicit TFields(const QJsonObject& object) : object_(object) {}

  // Only these keys (and "type") may appear.
  void Allow(std::initializer_list<const char*> keys) {
    // Finds surplus keys only. A missing key is caught later by the typed readers, since its
    // undefined value has the wrong type.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      const QString key = it.key();
      const bool known = key == QLatin1String("type") ||
                         std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == QLatin1String(k); });
      if (!known) good_ = false;
    }
  }

  // True for a key with any value, even null. A caller that asks first and then reads with Word
  // thus accepts a missing key but refuses a null one.
  bool Has(const char* key) const { return object_.contains(QLatin1String(key)); }

  // A string of at most maxBytes UTF-8 bytes with no control character.
  std::string Text(const char* key, qsizetype maxBytes, bool optional = false) {
    const QJsonValue value = object_.value(QLatin1String(key));
    // Optional excuses only a missing key: one that is present with a null or a number still fails
    // on the next line.
    if (value.isUndefined() && optional) return {};
    if (!value.isString()) return Fail<std::string>();
    const QString text = value.toString();
    const QByteArray utf8 = text.toUtf8();
    // The limit counts encoded bytes, not characters: 64 bytes hold 64 Latin letters but only 32
    // Cyrillic ones.
    if (utf8.size() > maxBytes) return Fail<std::string>();
    // Line breaks are the texts' own ("\r"); other control characters never are.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 && c != u'\r' && c != u'\n'; })) {
      return Fail<std::string>();
    }
    return utf8.toStdString();
  }

  template <typename T, std::size_t N>
  T Word(const char* key, const std::array<TWordOf<T>, N>& words) {
    const QJsonValue value = object_.value(QLatin1String(key));
    if (!value.isString()) return Fail<T>();
    const std::optional<T> known = ValueFor(words, value.toString());
    return known ? *known : Fail<T>();
  }

  int64_t Integer(const char* key, int64_t low, int64_t high) {
    return IntegerOf(object_.value(QLatin1String(key)), low, high);
  }

  // Takes the value itself, so that array elements, which have no key, get the same check. JSON
  // numbers arrive as doubles: 3.0 passes as 3, while 3.5 and the string "3" fail. The range is
  // tested before the cast because converting a double that does not fit the integer type is
  // undefined behaviour.
  int64_t IntegerOf(const QJsonValue& value, int64_t low, int64_t high) {
    if (!value.isDouble()) return Fail<int64_t>();
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
      return Fail<int64_t>();
    }
    return static_cast<int64_t>(number);
  }

  bool Bool(const char* key) {
    const QJsonValue value = object_.value(QLatin1String(key));
    // Nothing is converted: 0, 1 and "true" all fail.
    return value.isBool() ? value.toBool() : Fail<bool>();
  }

  QJsonArray Array(const char* key, qsizetype maxSize) {
    const QJsonValue value = object_.value(QLatin1String(key));
    // On failure the caller gets an empty array, so a loop over the result simply does nothing.
    // Only the upper limit is checked here; a caller that needs an exact count adds its own
    // Require.
    if (!value.isArray() || value.toArray().size() > maxSize) return Fail<QJsonArray>();
    return value.toArray();
  }

  QJsonObject Object(const char* key) {
    const QJsonValue value = object_.value(QLatin1String(key));
    return value.isObject() ? value.toObject() : Fail<QJsonObject>();
  }

  // Adds a caller's own condition to the verdict. good_ only ever goes from true to false, so a
  // later success cannot hide an earlier failure.
  void Require(bool condition) {
    if (!condition) good_ = false;
  }
  bool Good() const { return good_; }

 private:
  // The value returned is only a placeholder and may look real: for a command T{} is Deal. Nothing
  // read may be used before Good() has been asked.
  template <typename T>
  T Fail() {
    good_ = false;
    return T{};
  }

  // Held by reference, not copied: the object must outlive the reader, so pass a named object and
  // not a temporary.
  const QJsonObject& object_;
  bool good_ = true;
};

// The frame as one JSON object with a string `type`, or none.
std::optional<QJsonObject> ObjectOf(QByteArrayView bytes, QString& type) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
  // Valid JSON is not enough: an array at the top level is refused too. The type is written only
  // on success, so callers look at it only after checking the result.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonValue typeValue = document.object().value(QLatin1String("type"));
  if (!typeValue.isString()) return std::nullopt;
  type = typeValue.toString();
  return document.object();
}

// Bounds for the amounts in a move, so that their later casts to int32_t lose nothing.
constexpr int64_t Int32Max = INT32_MAX;
constexpr int64_t Int32Min = INT32_MIN;

// ASCII letters of either case and digits; the case is left as it came. The length is not checked
// here, since Text has already limited it.
bool IsCodeText(const std::string& code) {
  return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// An empty token passes, because all_of is true for no characters. A hello that asks for a new
// seat relies on this.
bool IsTokenText(const std::string& token) {
  return std::all_of(token.begin(), token.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A name shows on every seat's table: some visible character, no line break.
bool IsNameText(const std::string& name) {
  // An empty name fails here as well, since any_of finds nothing in it. The line break test is
  // needed because Text lets "\r" and "\n" through.
  return std::any_of(name.begin(), name.end(), [](char c) { return c != ' '; }) &&
         name.find_first_of("\r\n") == std::string::npos;
}

QByteArray Frame(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

QJsonArray CardsArray(const TRemoteSeat& seat) {
  QJsonArray cards;
  // Cards leave the host only for a seat that is face up. For any other seat the array stays
  // empty, whatever its Cards hold, and SeatOf insists on the same rule: three cards or none.
  if (seat.FaceUp) {
    for (const Card& card : seat.Cards) cards.append(Q(CardWord(card)));
  }
  return cards;
}

QJsonObject ViewObject(const TRemoteView& view) {
  QJsonObject move;
  QJsonArray moveSeats;
  // The seats of the move go out in their own order, and ViewOf reads them back in that order.
  for (const int seat : view.Move.Seats) moveSeats.append(seat);
  move.insert("seats", moveSeats);
  move.insert("potBefore", view.Move.PotBefore);
  move.insert("paid", view.Move.Paid);
  move.insert("potKept", view.Move.PotKept);
  QJsonArray seats;
  for (const TRemoteSeat& seat : view.Seats) {
    seats.append(QJsonObject{{"name", Q(seat.Name)},
                             {"label", Q(seat.Label)},
                             {"seated", seat.Seated},
                             {"hand", seat.Hand},
                             {"faceUp", seat.FaceUp},
                             {"cards", CardsArray(seat)},
                             {"person", seat.Person},
                             {"connected", seat.Connected}});
  }
  QJsonObject object{{"type", "view"},
                     {"seat", view.Seat},
                     {"change", WordFor(ChangeWords, view.Change)},
                     {"changeSeat", view.ChangeSeat},
                     {"move", move},
                     {"status", Q(view.Status)},
                     {"pot", Q(view.Pot)},
                     {"bet", Q(view.Bet)},
                     {"money", Q(view.Money)},
                     {"points", Q(view.Points)},
                     {"dealer", view.Dealer},
                     {"toAct", view.ToAct},
                     {"dealRunning", view.DealRunning},
                     {"cardsOpen", view.CardsOpen},
                     {"waitingSeat", view.WaitingSeat},
                     {"seats", seats}};
  // The key is left out when there was no sound, and ViewOf reads its absence as none.
  if (view.Sound) object.insert("sound", WordFor(SoundWords, *view.Sound));
  return object;
}

std::optional<TRemoteSeat> SeatOf(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject object = value.toObject();
  // The reader keeps a reference to the object, which is why the line above gives it a name.
  TFields fields(object);
  fields.Allow({"name", "label", "seated", "hand", "faceUp", "cards", "person", "connected"});
  TRemoteSeat seat;
  seat.Name = fields.Text("name", MaxNameBytes);
  seat.Label = fields.Text("label", MaxTextBytes);
  seat.Seated = fields.Bool("seated");
  seat.Hand = fields.Bool("hand");
  seat.FaceUp = fields.Bool("faceUp");
  seat.Person = fields.Bool("person");
  seat.Connected = fields.Bool("connected");
  const QJsonArray cards = fields.Array("cards", 3);
  // The count must agree with faceUp: two cards on a face-up seat, or one card on a face-down
  // seat, make the whole seat bad.
  fields.Require(cards.size() == (seat.FaceUp ? 3 : 0));
  // Stops at the first bad card. The count check above also keeps the index within the three
  // slots.
  for (qsizetype i = 0; i < cards.size() && fields.Good(); ++i) {
    const std::optional<Card> card = cards[i].isString() ? CardOfWord(cards[i].toString().toStdString()) : std::nullopt;
    fields.Require(card.has_value());
    // The decoded card is stored only if there is one; dereferencing an empty optional would be
    // undefined behaviour.
    if (card) seat.Cards[static_cast<std::size_t>(i)] = *card;
  }
  if (!fields.Good()) return std::nullopt;
  return seat;
}

std::optional<THostMessage> ViewOf(const QJsonObject& object) {
  TFields fields(object);
  fields.Allow({"seat", "change", "changeSeat", "move", "status", "pot", "bet", "money", "points", "dealer", "toAct",
                "dealRunning", "cardsOpen", "waitingSeat", "seats", "sound"});
  TRemoteView view;
  view.Seat = static_cast<int>(fields.Integer("seat", 0, 4));
  view.Change = fields.Word("change", ChangeWords);
  // Unlike the view's own seat, which must be 0 to 4, this field and the dealer, toAct and
  // waitingSeat below also accept -1, their default.
  view.ChangeSeat = static_cast<int>(fields.Integer("changeSeat", -1, 4));
  view.Status = fields.Text("status", MaxTextBytes);
  view.Pot = fields.Text("pot", MaxTextBytes);
  view.Bet = fields.Text("bet", MaxTextBytes);
  view.Money = fields.Text("money", MaxTextBytes);
  view.Points = fields.Text("points", MaxTextBytes);
  view.Dealer = static_cast<int>(fields.Integer("dealer", -1, 4));
  view.ToAct = static_cast<int>(fields.Integer("toAct", -1, 4));
  view.DealRunning = fields.Bool("dealRunning");
  view.CardsOpen = fields.Bool("cardsOpen");
  view.WaitingSeat = static_cast<int>(fields.Integer("waitingSeat", -1, 4));
  // Has must come first, because Word would count a missing key as a failure.
  if (fields.Has("sound")) view.Sound = fields.Word("sound", SoundWords);

  const QJsonObject move = fields.Object("move");
  // The nested object has keys of its own and so needs its own reader. If "move" is missing, both
  // readers fail: this one gets an empty object.
  TFields moveFields(move);
  moveFields.Allow({"seats", "potBefore", "paid", "potKept"});
  for (const QJsonValue& seat : moveFields.Array("seats", 5)) {
    // A bad element is pushed as 0, but it also marks moveFields bad, so the view is dropped
    // before anyone sees it. Duplicates are kept as they came.
    view.Move.Seats.push_back(static_cast<int>(moveFields.IntegerOf(seat, 0, 4)));
  }
  view.Move.PotBefore = static_cast<int32_t>(moveFields.Integer("potBefore", Int32Min, Int32Max));
  view.Move.Paid = static_cast<int32_t>(moveFields.Integer("paid", Int32Min, Int32Max));
  view.Move.PotKept = moveFields.Bool("potKept");
  // Without this line a bad move would go unnoticed, for the two readers keep separate verdicts.
  fields.Require(moveFields.Good());

  const QJsonArray seats = fields.Array("seats", 5);
  // Array only refuses more than five. Fewer would leave the remaining seats at their defaults, as
  // if the host had sent them so.
  fields.Require(seats.size() == 5);
  for (qsizetype i = 0; i < seats.size() && fields.Good(); ++i) {
    const std::optional<TRemoteSeat> seat = SeatOf(seats[i]);
    fields.Require(seat.has_value());
    if (seat) view.Seats[static_cast<std::size_t>(i)] = *seat;
  }
  if (!fields.Good()) return std::nullopt;
  return view;
}
}  // namespace

std::string CardWord(const Card& card) {
  // Tested before the range check and without a look at the suit, which the word does not carry.
  if (card.Rank == RankJoker) return "joker";
  // Guards the two string lookups below against an index out of range. A card that is none of the
  // known ones gives an empty word, which CardOfWord refuses.
  if (card.Rank < RankAce || card.Rank > RankKing || card.Suit < SuitClubs || card.Suit > SuitSpades) return {};
  // Rank and suit serve directly as positions, so both strings must keep the order of the engine's
  // numbers: rank 3 and suit 2 give "QH".
  return {"ATJQK"[card.Rank], "CDHS"[card.Suit]};
}

std::optional<Card> CardOfWord(std::string_view word) {
  // The word names no suit, so a decoded joker is always given clubs, whatever suit the sent card
  // had.
  if (word == "joker") return Card{SuitClubs, RankJoker, 11};
  // Must precede the lookups, which read two characters. It also refuses longer words such as
  // "QHS".
  if (word.size() != 2) return std::nullopt;
  const std::string_view ranks = "ATJQK", suits = "CDHS";
  const auto rank = ranks.find(word[0]);
  const auto suit = suits.find(word[1]);
  if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
  // The positions found are the rank and suit numbers, the reverse of CardWord. The third number
  // is not on the wire and is rebuilt from the rank: "QH" gives suit 2, rank 3 and 10, while an
  // ace gets 11.
  return Card{static_cast<int8_t>(suit), static_cast<int8_t>(rank), static_cast<int8_t>(rank == RankAce ? 11 : 10)};
}

TDecodedClient DecodeClientMessage(QByteArrayView bytes) {
  // Checked before any parsing, so an oversized frame costs no JSON work. Exactly 65536 bytes
  // still pass; one more is refused.
  if (bytes.size() > MaxMessageBytes) return {std::nullopt, TRefuseReason::TooLarge};
  QString type;
  const std::optional<QJsonObject> object = ObjectOf(bytes, type);
  // An empty result carries the default reason, Malformed. The other early returns without a
  // message rely on that too.
  if (!object) return {};
  TFields fields(*object);
  TClientMessage message;
  if (type == QLatin1String("hello")) {
    message.Type = TClientMessage::TType::Hello;
    // Read before Allow runs, since a hello of another version may have keys that Allow would
    // reject. Changing the order would turn a version mismatch into Malformed.
    message.Hello.Protocol = static_cast<int>(fields.Integer("protocol", 0, 1000000));
    if (!fields.Good()) return {};
    // Another version's hello may say anything else: only its version is read.
    if (message.Hello.Protocol != ProtocolVersion) return {message, {}};
    fields.Allow({"protocol", "code", "name", "language", "token"});
    message.Hello.Code = fields.Text("code", MaxCodeBytes);
    message.Hello.Name = fields.Text("name", MaxNameBytes);
    message.Hello.Language = fields.Word("language", LanguageWords);
    // The only optional text: without the key the token stays empty, which asks for a new seat.
    message.Hello.Token = fields.Text("token", MaxCodeBytes, true);
    fields.Require(IsCodeText(message.Hello.Code) && IsNameText(message.Hello.Name) &&
                   IsTokenText(message.Hello.Token));
  } else if (type == QLatin1String("command")) {
    message.Type = TClientMessage::TType::Command;
    fields.Allow({"command"});
    message.Command = fields.Word("command", CommandWords);
  } else if (type == QLatin1String("answer")) {
    message.Type = TClientMessage::TType::Answer;
    fields.Allow({"yes"});
    message.Yes = fields.Bool("yes");
  } else if (type == QLatin1String("leave")) {
    message.Type = TClientMessage::TType::Leave;
    // With no keys listed only "type" may appear, so a leave with anything more is malformed.
    fields.Allow({});
  } else {
    return {};
  }
  if (!fields.Good()) return {};
  // Reason means nothing once there is a message: the empty braces give the enum's first value,
  // Version, not the member's default. Callers must test Message first.
  return {message, {}};
}

// Encodes without checking: a hello with a blank name is still written, and it is
// DecodeClientMessage that refuses it.
QByteArray EncodeClientMessage(const TClientMessage& message) {
  switch (message.Type) {
    case TClientMessage::TType::Hello: {
      QJsonObject hello{{"type", "hello"},
                        {"protocol", message.Hello.Protocol},
                        {"code", Q(message.Hello.Code)},
                        {"name", Q(message.Hello.Name)},
                        {"language", WordFor(LanguageWords, message.Hello.Language)}};
      // Leaving the key out and sending an empty token decode alike, both as a request for a new
      // seat.
      if (!message.Hello.Token.empty()) hello.insert("token", Q(message.Hello.Token));
      return Frame(hello);
    }
    case TClientMessage::TType::Command:
      return Frame({{"type", "command"}, {"command", WordFor(CommandWords, message.Command)}});
    case TClientMessage::TType::Answer:
      return Frame({{"type", "answer"}, {"yes", message.Yes}});
    case TClientMessage::TType::Leave:
      // Leaves the switch for the return below, which has no fields to add.
      break;
  }
  return Frame({{"type", "leave"}});
}

QByteArray EncodeHostMessage(const THostMessage& message) {
  // One overload for each alternative of THostMessage. std::visit needs them all, so a new kind of
  // message does not compile until it is given one here.
  struct TEncode {
    QJsonObject operator()(const TWelcome& m) const {
      return {{"type", "welcome"},
              {"protocol", m.Protocol},
              {"seat", m.Seat},
              {"token", Q(m.Token)},
              {"turnTime", m.TurnTime}};
    }
    QJsonObject operator()(const TRefused& m) const {
      QJsonObject object{{"type", "refused"}, {"reason", WordFor(ReasonWords, m.Reason)}, {"text", Q(m.Text)}};
      // The decoder requires this key for a Version refusal and does not read it for other
      // reasons.
      if (m.Reason == TRefuseReason::Version) object.insert("protocol", m.Protocol);
      return object;
    }
    QJsonObject operator()(const TRemoteView& m) const { return ViewObject(m); }
    QJsonObject operator()(const TBox& m) const {
      return {{"type", "box"}, {"text", Q(m.Text)}, {"caption", Q(m.Caption)}, {"icon", WordFor(BoxIconWords, m.Icon)}};
    }
    QJsonObject operator()(const TQuestionMessage& m) const {
      return {{"type", "question"},
              {"text", Q(m.Text)},
              {"caption", Q(m.Caption)},
              {"icon", WordFor(QuestionIconWords, m.Icon)}};
    }
    QJsonObject operator()(const TCountdown& m) const {
      return {{"type", "countdown"}, {"seat", m.Seat}, {"seconds", m.Seconds}};
    }
    QJsonObject operator()(const TClosed& m) const {
      return {{"type", "closed"}, {"reason", WordFor(CloseWords, m.Reason)}, {"text", Q(m.Text)}};
    }
  };
  return Frame(std::visit(TEncode{}, message));
}

std::optional<THostMessage> DecodeHostMessage(QByteArrayView bytes) {
  // Views are larger than anything a client sends, so the limit here is four times the other one:
  // 262144 bytes.
  if (bytes.size() > 4 * MaxMessageBytes) return std::nullopt;
  QString type;
  const std::optional<QJsonObject> object = ObjectOf(bytes, type);
  if (!object) return std::nullopt;
  // A view has nested objects and several readers, so ViewOf handles it whole. The flat messages
  // below share one reader and one final check.
  if (type == QLatin1String("view")) return ViewOf(*object);
  TFields fields(*object);
  std::optional<THostMessage> message;
  if (type == QLatin1String("welcome")) {
    fields.Allow({"protocol", "seat", "token", "turnTime"});
    TWelcome welcome;
    welcome.Protocol = static_cast<int>(fields.Integer("protocol", 0, 1000000));
    welcome.Seat = static_cast<int>(fields.Integer("seat", 0, 4));
    welcome.Token = fields.Text("token", MaxCodeBytes);
    // From one second to a whole day, 86400 seconds; zero is refused.
    welcome.TurnTime = static_cast<int>(fields.Integer("turnTime", 1, 24 * 3600));
    fields.Require(IsTokenText(welcome.Token));
    message = welcome;
  } else if (type == QLatin1String("refused")) {
    fields.Allow({"reason", "text", "protocol"});
    TRefused refused;
    refused.Reason = fields.Word("reason", ReasonWords);
    refused.Text = fields.Text("text", MaxTextBytes);
    // If the reason itself was bad, Word has returned Version as its placeholder and this branch
    // runs too. That does no harm, as the frame has already failed.
    if (refused.Reason == TRefuseReason::Version)
      refused.Protocol = static_cast<int>(fields.Integer("protocol", 0, 1000000));
    message = refused;
  } else if (type == QLatin1String("box")) {
    fields.Allow({"text", "caption", "icon"});
    message = TBox{fields.Text("text", MaxTextBytes), fields.Text("caption", MaxTextBytes),
                   fields.Word("icon", BoxIconWords)};
  } else if (type == QLatin1String("question")) {
    fields.Allow({"text", "caption", "icon"});
    message = TQuestionMessage{fields.Text("text", MaxTextBytes), fields.Text("caption", MaxTextBytes),
                               fields.Word("icon", QuestionIconWords)};
  } else if (type == QLatin1String("countdown")) {
    fields.Allow({"seat", "seconds"});
    // Zero is allowed here, unlike in turnTime.
    message = TCountdown{static_cast<int>(fields.Integer("seat", 0, 4)),
                         static_cast<int>(fields.Integer("seconds", 0, 3600))};
  } else if (type == QLatin1String("closed")) {
    fields.Allow({"reason", "text"});
    message = TClosed{fields.Word("reason", CloseWords), fields.Text("text", MaxTextBytes)};
  }
  // Both tests are needed: message stays empty for an unknown type, yet it is filled in above even
  // when some field has failed.
  if (!message || !fields.Good()) return std::nullopt;
  return message;
}
