// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/table_session.h"
#include "settings/controller_image.h"
#include "tests/settings/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// File offsets of the image's fields.
constexpr std::size_t Image = 374;
constexpr std::size_t AtOpener = Image + 20, AtDealActive = Image + 52, AtSvaraPending = Image + 54,
                      AtRingCount = Image + 76, AtSeatCount = Image + 84, AtRingHead = Image + 88,
                      AtDealer = Image + 92, AtHuman = Image + 96, AtCurrent = Image + 100;
std::size_t AtSeat(int i) { return Image + 104 + 92 * static_cast<std::size_t>(i); }
std::size_t AtIndex(int i) { return AtSeat(i) + 8; }
std::size_t AtMoney(int i) { return AtSeat(i) + 20; }
std::size_t AtPrev(int i) { return AtSeat(i) + 32; }
std::size_t AtNext(int i) { return AtSeat(i) + 36; }
std::size_t AtCard(int i, int slot) { return AtSeat(i) + 44 + 12 * static_cast<std::size_t>(slot); }

using Bytes = std::vector<uint8_t>;

uint32_t Get32(const Bytes& bytes, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{bytes[at + i]} << (8 * i);
  return v;
}

void Put32(Bytes& bytes, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Appends exact texts after the first format's bytes: the signature, then the given bytes.
void AppendExact(Bytes& bytes, std::initializer_list<uint8_t> texts) {
  bytes.insert(bytes.end(), ExactTextsMagic.begin(), ExactTextsMagic.end());
  bytes.insert(bytes.end(), texts);
}

uint32_t Ref(int seat) { return SeatRefFor(seat); }
int CurrentSeat(const Bytes& bytes) { return SeatOfRef(Get32(bytes, AtCurrent), Ref(0)); }

// One program run: its generator and clock, and a table at which every seat plays as the
// computer does, one turn at a time.
struct Table {
  explicit Table(uint64_t seed) : clock(static_cast<int64_t>(seed)), random(seed) {
    session.SetRoles(ComputerTable(TPlayerKind::Classic));
    session.SetWatching(true);
  }

  struct Refusals final : TQuietObserver {
    void Tell(int, TNotice) override { refused = true; }
    bool refused = false;
  };

  TSteppingClock clock;
  TRandom random;
  TRunContext run{random, clock};
  Refusals refusals;
  TTableSession session{TTableLimits{}, run, refusals};
  TCardGameTarv& game = session.MutableGame();

  // Plays on for a number of turns or to the end of the deal. False when a turn was
  // refused: the deal is then abandoned, as at the table.
  bool PlayTurns(int turns) {
    refusals.refused = false;
    for (int t = 0; t < turns && session.ComputerActsNext() && !refusals.refused; ++t) session.ResumeComputerTurns();
    return !refusals.refused;
  }

  Bytes Save(const ViewBlock& view = {}) const {
    const TSaveFileBytes bytes = BuildSaveFile(game, view);
    return Bytes(bytes.begin(), bytes.end());
  }
};

Bytes ImageOf(const TCardGameTarv& game) {
  const TControllerImageBytes image = EncodeControllerImage(game);
  return Bytes(image.begin(), image.end());
}

// The stored image without the deck, which a load leaves alone.
Bytes ImageWithoutDeck(const TCardGameTarv& game) {
  Bytes image = ImageOf(game);
  std::fill(image.begin() + 24, image.begin() + 52, uint8_t{0});
  return image;
}

// A deal in progress in which at least one seat has dropped: its Prev and Next still
// name its former neighbours, which no longer link to it.
Table& MidDeal() {
  static Table table(11);
  static const bool ready = [] {
    while (!table.game.DealActive || table.game.RingCount == 5) {
      if (!table.game.DealActive) table.game.NewDeal();
      table.PlayTurns(1);
    }
    return true;
  }();
  EXPECT_TRUE(ready);
  return table;
}

// A tie waiting for its re-deal.
Table& PendingSvara() {
  static Table table(3);
  static const bool ready = [] {
    while (!table.game.SvaraPending) {
      for (TGamerTarv& seat : table.game.Seats) seat.Money = 50;
      table.game.NewDeal();
      table.PlayTurns(1000);
    }
    return true;
  }();
  EXPECT_TRUE(ready);
  return table;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tarv_saved_game_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const std::string& name, const Bytes& bytes) const {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  fs::path dir_;
};

using SavedGameFileTest = TempDir;

TEST_F(SavedGameFileTest, RoundTripInTheMiddleOfADealGoesOnAlike) {
  Table& saved = MidDeal();
  ViewBlock view;
  CaptureViewState(view, true, {"Дам 1 peso", "Drop", "", "Dealer", "My bet 2 peso"}, "Now is your turn Zuru");
  const fs::path path = dir_ / "mid.sav";
  ASSERT_EQ(WriteSaveFile(path, saved.game, view), TSaveWriteResult::Written);
  EXPECT_EQ(fs::file_size(path), SaveFileSize);

  Table loaded(99);
  loaded.game.NewDeal();
  const std::vector<Card> deckBefore = loaded.game.Deck.Cards;
  const int32_t counterBefore = loaded.run.SetBetCounter = 7;
  ViewBlock loadedView;
  ASSERT_EQ(ReadSaveFile(path, loaded.game, loadedView), TLoadResult::Loaded);

  EXPECT_EQ(ImageWithoutDeck(loaded.game), ImageWithoutDeck(saved.game));
  EXPECT_EQ(loaded.game.Deck.Cards, deckBefore);
  EXPECT_EQ(loaded.run.SetBetCounter, counterBefore);
  EXPECT_EQ(loadedView.Bytes, view.Bytes);
  EXPECT_EQ(loadedView.Text(0), "Дам 1 peso");
  EXPECT_EQ(loadedView.Text(ViewBlock::StatusText), "Now is your turn Zuru");
  EXPECT_TRUE(loadedView.CardsOpen());

  // The rest of the deal takes no card, so with the same draws and the same set
  // counter it ends the same way.
  Table original(0);
  ASSERT_EQ(ReadSaveFile(path, original.game, loadedView), TLoadResult::Loaded);
  loaded.run.SetBetCounter = original.run.SetBetCounter = 0;
  loaded.random.Seed(5);
  original.random.Seed(5);
  EXPECT_TRUE(loaded.PlayTurns(1000));
  EXPECT_TRUE(original.PlayTurns(1000));
  EXPECT_FALSE(loaded.game.DealActive);
  EXPECT_EQ(ImageWithoutDeck(loaded.game), ImageWithoutDeck(original.game));
}

TEST_F(SavedGameFileTest, RoundTripWithASvaraPending) {
  Table& saved = PendingSvara();
  const fs::path path = File("svara.sav", saved.Save());

  Table loaded(1);
  ViewBlock view;
  ASSERT_EQ(ReadSaveFile(path, loaded.game, view), TLoadResult::Loaded);
  EXPECT_TRUE(loaded.game.SvaraPending);
  EXPECT_FALSE(loaded.game.DealActive);
  EXPECT_EQ(ImageWithoutDeck(loaded.game), ImageWithoutDeck(saved.game));
  EXPECT_EQ(loaded.game.SeatIndexOf(loaded.game.RingHead), saved.game.SeatIndexOf(saved.game.RingHead));

  // The re-deal deals to the tied seats only.
  ASSERT_TRUE(loaded.game.NewDeal());
  EXPECT_TRUE(loaded.game.SvaraDeal);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(loaded.game.Seats[i].InDeal, saved.game.Seats[i].IsLinked()) << i;
  }
}

// Each check of the reader, in its order, on a small change to a valid save.
struct Refusal {
  const char* what;
  void (*spoil)(Bytes&);
  TLoadResult expected;
};

const Refusal Refusals[] = {
    {"empty file", [](Bytes& b) { b.clear(); }, TLoadResult::BadSignature},
    {"only the signature's text", [](Bytes& b) { b.resize(12); }, TLoadResult::BadSignature},
    {"13th byte not zero", [](Bytes& b) { b[12] = '!'; }, TLoadResult::BadSignature},
    {"937 bytes", [](Bytes& b) { b.resize(937); }, TLoadResult::TooShort},
    {"seat count 6", [](Bytes& b) { Put32(b, AtSeatCount, 6); }, TLoadResult::BadCounts},
    {"seat count 1", [](Bytes& b) { Put32(b, AtSeatCount, 1); }, TLoadResult::BadCounts},
    {"ring count 0", [](Bytes& b) { Put32(b, AtRingCount, 0); }, TLoadResult::BadCounts},
    {"seat 3 indexed 2", [](Bytes& b) { Put32(b, AtIndex(3), 2); }, TLoadResult::BadSeatIndex},
    {"human 0", [](Bytes& b) { Put32(b, AtHuman, 0); }, TLoadResult::BadSeatRef},
    {"ring head 0", [](Bytes& b) { Put32(b, AtRingHead, 0); }, TLoadResult::BadSeatRef},
    {"dealer between seats", [](Bytes& b) { Put32(b, AtDealer, Ref(1) + 4); }, TLoadResult::BadSeatRef},
    {"current beyond seat 4 in a deal", [](Bytes& b) { Put32(b, AtCurrent, Ref(4) + 92); }, TLoadResult::BadSeatRef},
    {"current 0 in a deal", [](Bytes& b) { Put32(b, AtCurrent, 0); }, TLoadResult::BadSeatRef},
    {"a Prev naming no seat", [](Bytes& b) { Put32(b, AtPrev(2), 7); }, TLoadResult::BadSeatRef},
    {"a Next below the base", [](Bytes& b) { Put32(b, AtNext(4), Ref(0) - 92); }, TLoadResult::BadSeatRef},
    {"Next walk 0, 1, 2, 1",
     [](Bytes& b) {
       Put32(b, AtCurrent, Ref(0));
       Put32(b, AtNext(0), Ref(1));
       Put32(b, AtPrev(1), Ref(0));
       Put32(b, AtNext(1), Ref(2));
       Put32(b, AtPrev(2), Ref(1));
       Put32(b, AtNext(2), Ref(1));
     },
     TLoadResult::BrokenRing},
    {"Next walk that ends in no seat", [](Bytes& b) { Put32(b, AtNext(CurrentSeat(b)), 0); }, TLoadResult::BrokenRing},
    {"card rank 7", [](Bytes& b) { b[AtCard(1, 0) + 1] = 7; }, TLoadResult::BadCard},
    {"Ace worth 10", [](Bytes& b) { b[AtCard(0, 2)] = 0, b[AtCard(0, 2) + 1] = 0, b[AtCard(0, 2) + 2] = 10; },
     TLoadResult::BadCard},
    {"Joker of hearts in the unused slot",
     [](Bytes& b) { b[AtCard(2, 3)] = 2, b[AtCard(2, 3) + 1] = 5, b[AtCard(2, 3) + 2] = 11; }, TLoadResult::BadCard},
    {"half-empty slot", [](Bytes& b) { b[AtCard(4, 3) + 2] = 0; }, TLoadResult::BadCard},
    {"seat in the deal without its second card",
     [](Bytes& b) {
       std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(AtCard(CurrentSeat(b), 1)), 3, uint8_t{0xff});
     },
     TLoadResult::BadCard},
    {"minimum bet 0", [](Bytes& b) { Put32(b, Image + 56, 0); }, TLoadResult::Unreachable},
    {"maximum bet 101", [](Bytes& b) { Put32(b, Image + 60, 101); }, TLoadResult::Unreachable},
    {"money beyond five start moneys", [](Bytes& b) { Put32(b, AtMoney(2), 5001); }, TLoadResult::Unreachable},
    {"money at the int32 limit", [](Bytes& b) { Put32(b, AtMoney(0), 0x80000000); }, TLoadResult::Unreachable},
    {"pot at the int32 limit", [](Bytes& b) { Put32(b, Image + 64, 0x7FFFFFFF); }, TLoadResult::Unreachable},
    {"a deal at a bet of nothing", [](Bytes& b) { Put32(b, Image + 8, 0); }, TLoadResult::Unreachable},
    {"exact texts cut short",
     [](Bytes& b) {
       AppendExact(b, {0, 0});
     },
     TLoadResult::BadTexts},
    {"an exact text past the end",
     [](Bytes& b) {
       AppendExact(b, {0, 5, 'a'});
     },
     TLoadResult::BadTexts},
    {"an exact text that is not the block's",
     [](Bytes& b) {
       AppendExact(b, {1, 'x', 0, 0, 0, 0, 0});
     },
     TLoadResult::BadTexts},
    {"an exact text that is not UTF-8",
     [](Bytes& b) {
       b[14] = '?';
       AppendExact(b, {1, 0xFF, 0, 0, 0, 0, 0});
     },
     TLoadResult::BadTexts},
    {"an exact text with a zero byte",
     [](Bytes& b) {
       b[14] = 'a';
       AppendExact(b, {2, 'a', 0, 0, 0, 0, 0, 0});
     },
     TLoadResult::BadTexts},
    {"bad counts win over a bad card",
     [](Bytes& b) {
       b[AtCard(1, 0) + 1] = 7;
       Put32(b, AtRingCount, 0);
     },
     TLoadResult::BadCounts},
};

TEST_F(SavedGameFileTest, EachCheckRefusesAndChangesNothing) {
  const Bytes valid = MidDeal().Save();

  Table target(5);
  target.game.NewDeal();
  ViewBlock view;
  view.SetText(0, "kept");
  const Bytes imageBefore = ImageOf(target.game);
  const std::vector<Card> deckBefore = target.game.Deck.Cards;

  for (const Refusal& refusal : Refusals) {
    Bytes bytes = valid;
    refusal.spoil(bytes);
    EXPECT_EQ(ReadSaveFile(File("bad.sav", bytes), target.game, view), refusal.expected) << refusal.what;
    EXPECT_TRUE(IsIncorrectFile(refusal.expected));
    EXPECT_EQ(ImageOf(target.game), imageBefore) << refusal.what;
    EXPECT_EQ(target.game.Deck.Cards, deckBefore) << refusal.what;
    EXPECT_EQ(view.Text(0), "kept") << refusal.what;
  }
}

TEST_F(SavedGameFileTest, BytesAfterTheFileAreIgnored) {
  // The saved bytes copied into a longer block, rather than the block grown: growing it
  // trips a false -Warray-bounds of GCC 12 at -O3.
  const Bytes saved = MidDeal().Save();
  Bytes bytes(4000, 0xAB);
  std::copy(saved.begin(), saved.end(), bytes.begin());
  Table target(1);
  ViewBlock view;
  ASSERT_EQ(ReadSaveFile(File("long.sav", bytes), target.game, view), TLoadResult::Loaded);
  EXPECT_EQ(ImageWithoutDeck(target.game), ImageWithoutDeck(MidDeal().game));
}

// Names the settings file keeps (it may be UTF-8) but Windows-1251 cannot: the file keeps
// them as written after the first format's bytes. A reader of the first format reads
// those bytes alone, and loads the same game with "?" for the missing characters.
TEST_F(SavedGameFileTest, TextsWindows1251CannotHoldComeBackAsWritten) {
  Table& saved = MidDeal();
  const std::array<std::string, 5> seats = {"Zoë", "Зуру", "陳大文", "", "Ann 🂡"};
  const std::string status = "Now is your turn Zoë";
  ViewBlock view;
  CaptureViewState(view, false, seats, status);
  const fs::path path = dir_ / "names.sav";
  ASSERT_EQ(WriteSaveFile(path, saved.game, view), TSaveWriteResult::Written);
  EXPECT_GT(fs::file_size(path), SaveFileSize);

  Table loaded(3);
  ViewBlock loadedView;
  ASSERT_EQ(ReadSaveFile(path, loaded.game, loadedView), TLoadResult::Loaded);
  for (std::size_t i = 0; i < seats.size(); ++i) EXPECT_EQ(loadedView.Text(static_cast<int>(i)), seats[i]);
  EXPECT_EQ(loadedView.Text(ViewBlock::StatusText), status);
  EXPECT_EQ(ImageWithoutDeck(loaded.game), ImageWithoutDeck(saved.game));

  fs::resize_file(path, SaveFileSize);
  Table firstFormat(4);
  ViewBlock firstFormatView;
  ASSERT_EQ(ReadSaveFile(path, firstFormat.game, firstFormatView), TLoadResult::Loaded);
  EXPECT_EQ(firstFormatView.Text(0), "Zo?");
  EXPECT_EQ(firstFormatView.Text(1), "Зуру");
  EXPECT_EQ(firstFormatView.Text(2), "???");
  EXPECT_EQ(firstFormatView.Text(ViewBlock::StatusText), "Now is your turn Zo?");
  EXPECT_EQ(ImageWithoutDeck(firstFormat.game), ImageWithoutDeck(saved.game));
}

TEST_F(SavedGameFileTest, WalkFromTheRingHeadIsCheckedOnlyWithASvaraPending) {
  Bytes bytes = PendingSvara().Save();
  const int head = SeatOfRef(Get32(bytes, AtRingHead), Ref(0));
  const int next = SeatOfRef(Get32(bytes, AtNext(head)), Ref(0));
  Put32(bytes, AtPrev(next), 0);
  Table target(1);
  ViewBlock view;
  EXPECT_EQ(ReadSaveFile(File("svara.sav", bytes), target.game, view), TLoadResult::BrokenRing);
  bytes[AtSvaraPending] = 0;
  EXPECT_EQ(ReadSaveFile(File("idle.sav", bytes), target.game, view), TLoadResult::Loaded);
}

TEST_F(SavedGameFileTest, CurrentNamingNoSeatIsNoSeatOutsideADeal) {
  Bytes bytes = MidDeal().Save();
  Put32(bytes, AtCurrent, 12345);
  Put32(bytes, AtOpener, 3);
  Table target(1);
  ViewBlock view;
  EXPECT_EQ(ReadSaveFile(File("deal.sav", bytes), target.game, view), TLoadResult::BadSeatRef);
  bytes[AtDealActive] = 0;
  ASSERT_EQ(ReadSaveFile(File("idle.sav", bytes), target.game, view), TLoadResult::Loaded);
  EXPECT_EQ(target.game.Current, nullptr);
  EXPECT_EQ(target.game.Opener, nullptr);
}

// Files in circulation hold large reference values; they resolve against the
// stored Human as base exactly like the offsets written here.
TEST_F(SavedGameFileTest, LargeConsistentReferencesLoadLikeOffsets) {
  const Bytes written = MidDeal().Save();
  for (const uint32_t base : {uint32_t{0x0241F3A8}, uint32_t{0xFFFFFE00}}) {
    Bytes bytes = written;
    std::vector<std::size_t> refs = {AtOpener, AtRingHead, AtDealer, AtHuman, AtCurrent};
    for (int i = 0; i < 5; ++i) refs.insert(refs.end(), {AtPrev(i), AtNext(i)});
    for (const std::size_t at : refs) {
      if (Get32(bytes, at) != 0) Put32(bytes, at, Get32(bytes, at) - Ref(0) + base);
    }
    Table target(1);
    ViewBlock view;
    ASSERT_EQ(ReadSaveFile(File("large.sav", bytes), target.game, view), TLoadResult::Loaded) << base;
    EXPECT_EQ(ImageWithoutDeck(target.game), ImageWithoutDeck(MidDeal().game)) << base;
  }
}

TEST(SeatRefTest, ResolvesFromAnyBaseWithoutWrappingRound) {
  struct Case {
    uint32_t value, base;
    int seat;
  };
  const Case cases[] = {
      {0, 104, -1},
      {104, 104, 0},
      {196, 104, 1},
      {472, 104, 4},
      {564, 104, -1},
      {105, 104, -1},
      {12, 104, -1},
      {0x1000, 0x1000, 0},
      {0x1000 + 92 * 3, 0x1000, 3},
      {104, 0, -1},
      {0xFFFFFFFF, 0xFFFFFFFF, 0},
      // base + 92 wraps round to 91: no seat, not seat 1.
      {91, 0xFFFFFFFF, -1},
      {0xFFFFFFFF, 0xFFFFFFFF - 92 * 4, 4},
      {0xFFFFFFFF, 0xFFFFFFFF - 92 * 5, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SeatOfRef(c.value, c.base), c.seat) << c.value << " base " << c.base;
}

TEST(SaveFileLayoutTest, SignatureViewBlockThenImageWithSeatOffsets) {
  Table table(2);
  table.game.NewDeal();
  ViewBlock view;
  view.SetCardsOpen(true);
  const Bytes bytes = table.Save(view);
  ASSERT_EQ(bytes.size(), 938u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 13), std::string("Tarv SGF v.1\0", 13));
  EXPECT_EQ(bytes[13], 1);
  EXPECT_EQ(Get32(bytes, AtHuman), 104u);
  EXPECT_EQ(Get32(bytes, AtRingHead), Ref(table.game.SeatIndexOf(table.game.RingHead)));
  EXPECT_EQ(Get32(bytes, Image + 40), 0u);  // the deck's card array
  EXPECT_EQ(Get32(bytes, Image + 24), 4u);  // the deck's Suits
  EXPECT_EQ(Get32(bytes, AtMoney(0)), static_cast<uint32_t>(table.game.Seats[0].Money));
  // Padding after the flags and unused card bytes are zero.
  for (int i = 0; i < 5; ++i) {
    for (const std::size_t pad : {4u, 16u}) {
      EXPECT_EQ(bytes[AtSeat(i) + pad + 1] | bytes[AtSeat(i) + pad + 2] | bytes[AtSeat(i) + pad + 3], 0);
    }
    for (int slot = 0; slot < 4; ++slot) {
      for (std::size_t b = 3; b < 12; ++b) EXPECT_EQ(bytes[AtCard(i, slot) + b], 0);
    }
  }
}

// Texts that Windows-1251 holds leave the file in the first format, byte for byte; any
// other text adds the exact texts: the signature, then each text's length and bytes.
TEST(SaveFileLayoutTest, ExactTextsOnlyWhereWindows1251LacksACharacter) {
  Table table(2);
  table.game.NewDeal();
  ViewBlock view;
  CaptureViewState(view, false, {"Дам 1 peso", "Drop", "", "", ""}, "Ваш ход Зуру");
  const Bytes first = table.Save(view);
  EXPECT_EQ(first.size(), SaveFileSize);

  view.SetText(2, "Zoë");
  const Bytes bytes = table.Save(view);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 134, first.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 134, bytes.begin() + 138), std::string("Zo?\0", 4));
  EXPECT_TRUE(std::equal(bytes.begin() + 138, bytes.begin() + SaveFileSize, first.begin() + 138));
  Bytes exact(ExactTextsMagic.begin(), ExactTextsMagic.end());
  exact.insert(exact.end(), {0, 0, 4, 'Z', 'o', 0xC3, 0xAB, 0, 0, 0});
  EXPECT_EQ(Bytes(bytes.begin() + SaveFileSize, bytes.end()), exact);
}

TEST(ViewBlockTest, TextsAreCutToFiftyNineCharacters) {
  ViewBlock view;
  const std::string latin(70, 'x');
  std::string cyrillic;
  for (int i = 0; i < 70; ++i) cyrillic += "Ж";
  std::string accented;
  for (int i = 0; i < 70; ++i) accented += "ë";  // not in Windows-1251
  CaptureViewState(view, false, {latin, cyrillic, accented, "", ""}, "Svara!  Zuru Diru");

  EXPECT_EQ(view.Text(0), latin.substr(0, 59));
  EXPECT_EQ(view.Text(1), cyrillic.substr(0, 59 * 2));  // two UTF-8 bytes per letter
  EXPECT_EQ(view.Text(2), accented.substr(0, 59 * 2));
  EXPECT_EQ(view.ExactText(2), accented.substr(0, 59 * 2));
  EXPECT_EQ(view.ExactText(1), "");
  EXPECT_EQ(view.Bytes[1 + 59], 0);  // the terminating zero
  EXPECT_EQ(view.Bytes[61], 0xC6);   // Ж in Windows-1251
  EXPECT_EQ(view.Text(ViewBlock::StatusText), "Svara!  Zuru Diru");
  EXPECT_FALSE(view.CardsOpen());

  view.ClearViewText(0);
  view.ClearViewText(2);
  view.ClearViewText(6);
  view.ClearViewText(-1);
  EXPECT_EQ(view.Text(0), "");
  EXPECT_EQ(view.Text(1), cyrillic.substr(0, 59 * 2));
  EXPECT_EQ(view.Text(2), "");
  EXPECT_EQ(view.Text(6), "");
}

// Anything but a regular file is refused before a byte is read (a FIFO would block until
// someone writes to it); an I/O error while reading is told apart from that.
TEST_F(SavedGameFileTest, FileErrorsAreToldApart) {
  Table table(4);
  ViewBlock view;
  EXPECT_EQ(WriteSaveFile(dir_ / "no" / "such.sav", table.game, view), TSaveWriteResult::CannotCreate);
  EXPECT_EQ(WriteSaveFile(dir_, table.game, view), TSaveWriteResult::CannotCreate);
  {
    const FileSizeLimit limit(100);
    EXPECT_EQ(WriteSaveFile(dir_ / "full.sav", table.game, view), TSaveWriteResult::WriteFailed);
  }
  EXPECT_FALSE(fs::exists(dir_ / "full.sav"));

  const fs::path fifo = dir_ / "pipe.sav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  alarm(20);  // a read that blocks ends the run instead of hanging it
  EXPECT_EQ(ReadSaveFile(fifo, table.game, view), TLoadResult::CannotOpen);
  EXPECT_EQ(ReadSaveFile(dir_, table.game, view), TLoadResult::CannotOpen);
  EXPECT_EQ(ReadSaveFile(dir_ / "missing.sav", table.game, view), TLoadResult::CannotOpen);
  EXPECT_EQ(ReadSaveFile("/proc/self/mem", table.game, view), TLoadResult::ReadFailed);
  alarm(0);
  EXPECT_FALSE(IsIncorrectFile(TLoadResult::CannotOpen));
  EXPECT_FALSE(IsIncorrectFile(TLoadResult::ReadFailed));
}

// Files that pass every check may still hold odd states within the reachable amounts.
// They are accepted; the engine bounds its walks and checks its references.
TEST_F(SavedGameFileTest, OddStatesLoadAndPlayOn) {
  const Bytes valid = MidDeal().Save();
  const std::vector<void (*)(Bytes&)> oddities = {
      // Amounts at the reachable limits and a set number near the int32 limit.
      [](Bytes& b) {
        for (int i = 0; i < 5; ++i) Put32(b, AtMoney(i), 5000);
        Put32(b, Image + 64, 5000);        // Pot
        Put32(b, Image + 80, 0x7FFFFFFF);  // SetNumber
      },
      // A ring head outside the ring that cannot pay the stake, no deal running.
      [](Bytes& b) {
        b[AtDealActive] = 0;
        Put32(b, AtRingHead, Ref(4));
        Put32(b, AtPrev(4), 0);
        Put32(b, AtNext(4), 0);
        Put32(b, AtMoney(4), 0);
      },
      // Seat count 2 while seats 3 and 4 are still linked in the deal.
      [](Bytes& b) { Put32(b, AtSeatCount, 2); },
      // A Svara pending over a one-seat "ring" of the human.
      [](Bytes& b) {
        b[AtDealActive] = 0;
        b[AtSvaraPending] = 1;
        Put32(b, AtRingHead, Ref(0));
        Put32(b, AtPrev(0), Ref(0));
        Put32(b, AtNext(0), Ref(0));
      },
  };
  for (std::size_t n = 0; n < oddities.size(); ++n) {
    Bytes bytes = valid;
    oddities[n](bytes);
    Table table(8);
    ViewBlock view;
    ASSERT_EQ(ReadSaveFile(File("odd.sav", bytes), table.game, view), TLoadResult::Loaded) << n;
    for (int round = 0; round < 50; ++round) {
      if (!table.game.DealActive) {
        if (!table.game.Seats[0].IsLinked()) table.game.JoinSvara(table.game.Seats[0]);
        table.game.NewDeal();
      }
      table.PlayTurns(20);
    }
  }
}

// Without the human and the dealer in the ring, only the count of bets ends a set; a
// ring count no play reaches would keep the set open forever. The computer seats must
// still run out of money and end the deal.
TEST_F(SavedGameFileTest, ComputerSeatsAloneEndTheirDealWhateverTheRingCount) {
  Table source(5);
  ASSERT_TRUE(source.game.NewDeal());
  Bytes bytes = source.Save();
  // Ring 1 -> 2 -> 1, the human and the dealer (seat 3) dropped, sets never end by count.
  Put32(bytes, AtRingCount, 0x7FFFFFFF);
  Put32(bytes, AtDealer, Ref(3));
  Put32(bytes, AtCurrent, Ref(1));
  Put32(bytes, AtNext(1), Ref(2));
  Put32(bytes, AtPrev(1), Ref(2));
  Put32(bytes, AtNext(2), Ref(1));
  Put32(bytes, AtPrev(2), Ref(1));
  for (int i = 0; i < 5; ++i) Put32(bytes, AtMoney(i), 5000);
  // Hands that always bet while the seat can pay twice the bet.
  for (int i : {1, 2}) Put32(bytes, AtSeat(i) + 28, 77);
  Put32(bytes, Image + 80, 2);  // SetNumber: past the first set, so a poor seat opens
  Table table(6);
  ViewBlock view;
  ASSERT_EQ(ReadSaveFile(File("alone.sav", bytes), table.game, view), TLoadResult::Loaded);
  table.PlayTurns(20000);
  EXPECT_FALSE(table.game.DealActive);
}

}  // namespace
