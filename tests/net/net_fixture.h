// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "net/server_table.h"
#include "net/table_client.h"
#include "net/table_listener.h"
#include "tests/engine/stacked_deck.h"

// Runs Qt's events until done() holds or the time is up; whether it holds.
inline bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Every hand another seat may see in a view: only once the hands are open at the
// show-down, and only of a seat in the deal.
inline std::string ForeignCardsSeen(const TRemoteView& view) {
  for (int i = 0; i < 5; ++i) {
    const TRemoteSeat& seat = view.Seats[static_cast<std::size_t>(i)];
    if (i == view.Seat) continue;
    const bool anyCard = std::any_of(seat.Cards.begin(), seat.Cards.end(), [](const Card& c) { return !c.IsEmpty(); });
    if ((seat.FaceUp || anyCard) && !(view.CardsOpen && seat.Hand)) {
      return "seat " + std::to_string(view.Seat) + " saw seat " + std::to_string(i) + "'s cards";
    }
  }
  return {};
}

// A guest's client with everything the host sent it, checked as it arrives.
struct TGuest {
  TTableClient Client;
  std::vector<TRemoteView> Views;
  std::vector<TBox> Boxes;
  std::vector<TQuestionMessage> Questions;
  std::vector<TCountdown> Countdowns;
  std::vector<TRefused> Refusals;
  std::optional<TClientEnd> End;
  bool Welcomed = false;
  // The answers to the questions, in turn; No when none is left.
  std::deque<bool> Answers;
  std::size_t ActedAt = 0;

  TGuest() {
    Client.OnWelcome = [this](const TWelcome&) { Welcomed = true; };
    Client.OnView = [this](const TRemoteView& view) {
      const std::string leak = ForeignCardsSeen(view);
      EXPECT_EQ(leak, "");
      Views.push_back(view);
    };
    Client.OnBox = [this](const TBox& box) { Boxes.push_back(box); };
    Client.OnQuestion = [this](const TQuestionMessage& question) {
      Questions.push_back(question);
      const bool yes = !Answers.empty() && Answers.front();
      if (!Answers.empty()) Answers.pop_front();
      Client.Answer(yes);
    };
    Client.OnCountdown = [this](const TCountdown& countdown) { Countdowns.push_back(countdown); };
    Client.OnRefused = [this](const TRefused& refused) { Refusals.push_back(refused); };
    Client.OnEnded = [this](const TClientEnd& end) { End = end; };
  }

  const TRemoteView& Last() const { return Views.back(); }
};

// A table of tarv-server's kind on loopback: seat 0 a computer, seats 1 and 2 for people,
// three players; its deck scripted by the test.
struct NetTable : testing::Test {
  void Start(int firstDealer, const std::string& ini = "[Options]\nLang=0\nPlayers=3\n",
             const TConnectionLimits& limits = {}, std::chrono::milliseconds turnTime = std::chrono::seconds(60)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-net-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::ofstream(folder / "Tarv.ini") << ini;
    TTableHostOptions options;
    options.PeopleSeats = {1, 2};
    options.HostSeated = false;
    options.TurnTime = turnTime;
    options.Warning = std::min<std::chrono::milliseconds>(turnTime, std::chrono::seconds(10));
    // The program sets up a game as it is made and again as it begins: each draws its
    // first dealer.
    random.Script(firstDealer);
    random.Script(firstDealer);
    table = std::make_unique<TServerTable>(folder.string(), run, options, "TEST42",
                                           [this](const std::string& line) { log.push_back(line); });
    listener = std::make_unique<TTableListener>(limits);
    listener->Log = [this](const std::string& line) { log.push_back("listener: " + line); };
    listener->AddTable(table->Host());
    port = listener->Listen(QHostAddress::LocalHost, 0);
    ASSERT_NE(port, 0);
  }

  void TearDown() override {
    if (HasFailure()) {
      for (const std::string& line : log) std::fprintf(stderr, "log: %s\n", line.c_str());
    }
    guests.clear();
    if (listener && table) listener->RemoveTable(table->Host());
    listener.reset();
    table.reset();
    QCoreApplication::processEvents();
    std::filesystem::remove_all(folder);
  }

  TGuest& Join(const std::string& name, uint16_t language, const std::string& token = {}) {
    TGuest& guest = *guests.emplace_back(std::make_unique<TGuest>());
    guest.Client.Join({QStringLiteral("127.0.0.1"), port, "TEST42", name, language, token});
    EXPECT_TRUE(Pump([&] { return (guest.Welcomed && !guest.Views.empty()) || guest.End; }));
    return guest;
  }

  // The next normal deal hands these out, dealer first; nobody bluffs.
  void ScriptDeal(std::initializer_list<std::string_view> hands) {
    StackDeck(random, Session().Game().Deck, Concat(hands));
    for (std::size_t i = 0; i < hands.size(); ++i) random.Script(0);
  }

  const TTableSession& Session() { return table->Program().Session(); }

  // Plays on until done(): each guest whose turn it is (as the host and his last view
  // agree) gives the commands its policy chooses.
  bool PlayUntil(const std::function<bool()>& done, const std::function<std::vector<TClientCommand>(TGuest&)>& policy,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return Pump(
        [&] {
          for (const auto& guest : guests) {
            if (!guest->Client.Seated() || guest->Views.empty() || guest->ActedAt == guest->Views.size()) continue;
            const int seat = guest->Client.Seat();
            if (!Session().ToAct(seat) || guest->Last().ToAct != seat) continue;
            guest->ActedAt = guest->Views.size();
            for (const TClientCommand command : policy(*guest)) guest->Client.Send(command);
          }
          return done();
        },
        limit);
  }

  TRandom random{7};
  TSteppingClock clock{1'700'000'000};
  TRunContext run{random, clock};
  std::filesystem::path folder;
  std::vector<std::string> log;
  std::unique_ptr<TServerTable> table;
  std::unique_ptr<TTableListener> listener;
  uint16_t port = 0;
  std::vector<std::unique_ptr<TGuest>> guests;
};

// The hands the table tests deal.
constexpr std::string_view Weak = "10C JD QS";    // 10: a computer drops it
constexpr std::string_view Hand21 = "AS KS 10H";  // 21: a computer bets it in the first set
constexpr std::string_view Other21 = "AH KH 10S";
