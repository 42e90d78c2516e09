// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Checks that client and host messages survive encoding followed by decoding, and that bad frames
// are refused. Client frames come from a table of rows: each goes through DecodeClientMessage,
// which must accept it or give the expected reason. Host messages are built as values, encoded and
// read back, and for a refused one the tests look only at the absence of a result. Three of those
// tests start from SampleView and rely on its exact seats and cards, so a change there has to be
// matched in them. The last test covers the card words by themselves.
struct TClientCase {
  const char* Name;
  std::string Frame;
  bool Good;
  // Compared only when Good is false. Refused rows that name no reason expect Malformed; overLimit
  // is the one row that overrides it.
  TRefuseReason Reason = TRefuseReason::Malformed;
};

std::vector<TClientCase> ClientCases() {
  // Left without its closing brace so that a row can end it with "}" or first append another
  // field, as helloWithToken and tokenNotHex do.
  const std::string hello = R"({"type":"hello","protocol":1,"code":"K7M2QX","name":"Anna","language":"en")";
  // A hello of protocol 2 is accepted with an unknown field and no code or name, while a leave
  // with an extra field is refused. In overLimit the padding alone is MaxMessageBytes long, so the
  // frame exceeds the limit whatever that constant is; its extra field would also make it
  // Malformed, so expecting TooLarge fixes which reason wins.
  return {
      {"hello", hello + "}", true},
      {"helloWithToken", hello + R"(,"token":"4f9c0d6a2b7e41c8a1f0e3d2c5b6a798"})", true},
      {"helloInRussian", R"({"type":"hello","protocol":1,"code":"K7M2QX","name":"Аня","language":"ru"})", true},
      {"otherVersionSaysAnything", R"({"type":"hello","protocol":2,"whatever":[1,2]})", true},
      {"command", R"({"type":"command","command":"raise"})", true},
      {"answer", R"({"type":"answer","yes":false})", true},
      {"leave", R"({"type":"leave"})", true},
      {"unknownCommand", R"({"type":"command","command":"win"})", false},
      {"commandAsNumber", R"({"type":"command","command":3})", false},
      {"answerAsString", R"({"type":"answer","yes":"true"})", false},
      {"extraField", R"({"type":"leave","seat":3})", false},
      {"anotherSeatsCommand", R"({"type":"command","command":"play","seat":2})", false},
      {"unknownType", R"({"type":"cheat"})", false},
      {"noType", R"({"command":"play"})", false},
      {"typeNotString", R"({"type":1})", false},
      {"array", R"([{"type":"leave"}])", false},
      {"notJson", "play", false},
      {"empty", "", false},
      {"truncated", R"({"type":"answer","yes":tr)", false},
      {"invalidUtf8",
       "{\"type\":\"hello\",\"protocol\":1,\"code\":\"K7M2QX\",\"name\":\"\xff\xfe\",\"language\":\"en\"}", false},
      {"protocolFraction", R"({"type":"hello","protocol":1.5,"code":"A","name":"A","language":"en"})", false},
      {"protocolHuge", R"({"type":"hello","protocol":1e300,"code":"A","name":"A","language":"en"})", false},
      {"blankName", R"({"type":"hello","protocol":1,"code":"K7M2QX","name":"   ","language":"en"})", false},
      {"nameWithControl", R"({"type":"hello","protocol":1,"code":"K7M2QX","name":"A\u0007","language":"en"})", false},
      {"nameWithLineBreak", R"({"type":"hello","protocol":1,"code":"K7M2QX","name":"A\rB","language":"en"})", false},
      {"longName",
       R"({"type":"hello","protocol":1,"code":"K7M2QX","name":")" + std::string(65, 'a') + R"(","language":"en"})",
       false},
      {"codeWithSymbols", R"({"type":"hello","protocol":1,"code":"K7M 2Q","name":"Anna","language":"en"})", false},
      {"unknownLanguage", R"({"type":"hello","protocol":1,"code":"K7M2QX","name":"Anna","language":"de"})", false},
      {"tokenNotHex", hello + R"(,"token":"ZZZZ"})", false},
      {"helloMissingName", R"({"type":"hello","protocol":1,"code":"K7M2QX","language":"en"})", false},
      {"deepNesting", R"({"type":"leave","x":)" + std::string(5000, '[') + std::string(5000, ']') + "}", false},
      {"overLimit", R"({"type":"leave","pad":")" + std::string(MaxMessageBytes, ' ') + "\"}", false,
       TRefuseReason::TooLarge},
  };
}

class ClientMessages : public testing::TestWithParam<TClientCase> {};

TEST_P(ClientMessages, AreDecodedOrRefusedWithTheirReason) {
  const TClientCase& c = GetParam();
  const TDecodedClient decoded = DecodeClientMessage(QByteArray::fromStdString(c.Frame));
  EXPECT_EQ(decoded.Message.has_value(), c.Good);
  if (!c.Good) {
    EXPECT_EQ(decoded.Reason, c.Reason);
  }
}

// The row's Name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Table, ClientMessages, testing::ValuesIn(ClientCases()),
                         [](const testing::TestParamInfo<TClientCase>& info) { return std::string(info.param.Name); });

TEST(ClientMessages, DecodeToWhatWasEncoded) {
  TClientMessage hello;
  hello.Type = TClientMessage::TType::Hello;
  // The token is only four hex digits: the decoder must not insist on the 32 that the table's
  // hello carries.
  hello.Hello = {ProtocolVersion, "K7M2QX", "Аня", 1, "00ff"};
  const TDecodedClient back = DecodeClientMessage(EncodeClientMessage(hello));
  // Stops the test here if decoding failed, since the lines below dereference the optional.
  ASSERT_TRUE(back.Message);
  EXPECT_EQ(back.Message->Hello.Name, "Аня");
  EXPECT_EQ(back.Message->Hello.Language, 1);
  EXPECT_EQ(back.Message->Hello.Token, "00ff");
  // The commands are listed by hand, so a new one is not covered until it is added here.
  for (const TClientCommand command : {TClientCommand::Deal, TClientCommand::Play, TClientCommand::Drop,
                                       TClientCommand::Open, TClientCommand::Raise, TClientCommand::Lower}) {
    TClientMessage message;
    message.Type = TClientMessage::TType::Command;
    message.Command = command;
    const TDecodedClient decoded = DecodeClientMessage(EncodeClientMessage(message));
    ASSERT_TRUE(decoded.Message);
    EXPECT_EQ(decoded.Message->Command, command);
  }
}

// Seat 2 holds a face-up hand with a joker and seat 3 a face-down one; the seats not set here keep
// their defaults. The braces fill members by position, so reordering the fields of those structs
// changes what this builds.
TRemoteView SampleView() {
  TRemoteView view;
  view.Seat = 2;
  view.Change = TTableChange::Dealt;
  view.ChangeSeat = 1;
  view.Move = {{1, 2, 3}, 4, 2, true};
  view.Status = "Сейчас ваш ход";
  view.Dealer = 1;
  view.ToAct = 2;
  view.DealRunning = true;
  view.Seats[2] = {
      "Anna", "Play 2",
      true,   true,
      true,   {Card{SuitHearts, RankQueen, 10}, Card{SuitClubs, RankJoker, 11}, Card{SuitSpades, RankTen, 10}},
      true,   true};
  view.Seats[3] = {"Bob", "", true, true, false, {}, false, false};
  view.Sound = TTableSound::Deal;
  return view;
}

// What the host writes, the client reads back whole.
TEST(HostMessages, DecodeToWhatWasEncoded) {
  // The decoded optional is a temporary, so the view is copied out of it; a reference would dangle
  // after this statement. std::get throws if the frame decodes to another kind of message, which
  // fails the test.
  const auto view = std::get<TRemoteView>(*DecodeHostMessage(EncodeHostMessage(SampleView())));
  EXPECT_EQ(view.Status, "Сейчас ваш ход");
  EXPECT_EQ(view.Change, TTableChange::Dealt);
  EXPECT_EQ(view.Move.Seats, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(view.Move.PotKept);
  EXPECT_EQ(view.Seats[2].Cards[0], (Card{SuitHearts, RankQueen, 10}));
  EXPECT_EQ(view.Seats[2].Cards[1].Rank, RankJoker);
  EXPECT_FALSE(view.Seats[3].FaceUp);
  EXPECT_EQ(view.Sound, TTableSound::Deal);

  const auto refused =
      std::get<TRefused>(*DecodeHostMessage(EncodeHostMessage(TRefused{TRefuseReason::Version, "v", 1})));
  EXPECT_EQ(refused.Reason, TRefuseReason::Version);
  // Seat and seconds differ, 3 and 9, so swapping the two fields would show.
  const auto countdown = std::get<TCountdown>(*DecodeHostMessage(EncodeHostMessage(TCountdown{3, 9})));
  EXPECT_EQ(countdown.Seat, 3);
  EXPECT_EQ(countdown.Seconds, 9);
  const auto closed = std::get<TClosed>(*DecodeHostMessage(EncodeHostMessage(TClosed{TCloseReason::Left, "bye"})));
  EXPECT_EQ(closed.Reason, TCloseReason::Left);
}

// A face-down hand is sent without cards: the encoder writes none even if the value held some.
TEST(HostMessages, AFaceDownHandTravelsWithoutCards) {
  TRemoteView view = SampleView();
  // No other card in the sample is the ace of hearts, so its word could enter the frame only from
  // this hand.
  view.Seats[3].Cards[0] = Card{SuitHearts, RankAce, 11};
  const QByteArray frame = EncodeHostMessage(view);
  EXPECT_FALSE(frame.contains("\"AH\""));
}

// Frames of known types, each with something the decoder must reject: the countdown has no
// seconds, the view has nothing but its type, and the closed message has a number for its text.
TEST(HostMessages, RefuseWhatTheHostNeverSends) {
  const std::vector<std::string> frames = {
      R"({"type":"welcome","protocol":1,"seat":7,"token":"ab","turnTime":60})",
      R"({"type":"countdown","seat":1})",
      R"({"type":"box","text":"a","caption":"b","icon":"smile"})",
      R"({"type":"view"})",
      R"({"type":"closed","reason":"left","text":1})",
  };
  for (const std::string& frame : frames) EXPECT_FALSE(DecodeHostMessage(QByteArray::fromStdString(frame))) << frame;
  QByteArray badCards = EncodeHostMessage(SampleView());
  // Spoils the queen of hearts in seat 2's hand: one unknown card word must refuse the whole view.
  // Were "QH" not in the frame, nothing would be replaced, the view would decode and the check
  // below would fail.
  badCards.replace("\"QH\"", "\"ZZ\"");
  EXPECT_FALSE(DecodeHostMessage(badCards));
}

TEST(Cards, WordsRoundTripEveryCard) {
  // Counts through suits and ranks as numbers, so it relies on both being consecutive. The joker
  // is checked separately below because its word names no suit.
  for (int8_t suit = SuitClubs; suit <= SuitSpades; ++suit) {
    for (int8_t rank = RankAce; rank <= RankKing; ++rank) {
      // The word must bring back the card's value too: 11 for an ace, 10 for the other ranks. The
      // cast is needed because the conditional gives an int, which braces will not narrow to
      // int8_t.
      const Card card{suit, rank, static_cast<int8_t>(rank == RankAce ? 11 : 10)};
      EXPECT_EQ(CardOfWord(CardWord(card)), card);
    }
  }
  EXPECT_EQ(CardWord(Card{SuitClubs, RankJoker, 11}), "joker");
  // A ten spelled with digits is not a card word.
  EXPECT_FALSE(CardOfWord("10H"));
}
}  // namespace
