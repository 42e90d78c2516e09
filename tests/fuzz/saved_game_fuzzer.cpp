// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the saved-game reader and, when it accepts them, plays
// on from the loaded state: a loaded file may hold states play never reaches, and
// the engine must take any of them without crashing or hanging.
//
// Input: the file (938 bytes, and its exact texts when it has them), then one byte per
// engine operation (the reader ignores bytes after the file), each a command of the human
// or the table. When those run out, every seat plays as the computer: turns, then the
// next deal, until the game is over. A loaded text stored again comes back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/table_session.h"
#include "settings/saved_game.h"

namespace {

constexpr int Operations = 400;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool PointsIntoSeats(const TCardGameTarv& game, const TGamerTarv* seat) {
  return seat == nullptr || game.SeatIndexOf(seat) >= 0;
}

void CheckTextsKeep(const ViewBlock& loaded) {
  ViewBlock stored;
  for (int i = 0; i < ViewBlock::TextCount; ++i) {
    stored.SetText(i, loaded.Text(i));
    Require(stored.Text(i) == loaded.Text(i));
  }
}

void CheckReferences(const TCardGameTarv& game) {
  for (const TGamerTarv* seat : {game.Opener, game.RingHead, game.Dealer, game.Human, game.Current}) {
    Require(PointsIntoSeats(game, seat));
  }
  for (const TGamerTarv& seat : game.Seats)
    Require(PointsIntoSeats(game, seat.Prev) && PointsIntoSeats(game, seat.Next));
}

// The answer the input gives to the session's questions.
struct Answers final : TQuietObserver {
  bool Yes = false;
};

void Operate(TTableSession& session, Answers& answers, uint8_t code) {
  TCardGameTarv& game = session.MutableGame();
  const auto arg = static_cast<uint8_t>(code >> 3);
  answers.Yes = (arg & 1) != 0;
  switch (code & 7) {
    case 0:
      session.Deal(0);
      break;
    case 1:
      session.Play(0);
      break;
    case 2:
      session.Drop(0);
      break;
    case 3:
      session.Open(0);
      break;
    case 4:
      (arg & 2) != 0 ? session.RaiseStake(0) : session.LowerStake(0);
      break;
    case 5: {
      // Any seat, as a scripted caller could ask; at the table only the human joins.
      TGamerTarv& seat = game.Seats[arg % SeatSlots];
      if (!seat.IsLinked()) game.JoinSvara(seat);
      break;
    }
    case 6: {
      const int32_t state = game.GameOverState();
      Require(state == GameOn || state == HumanWon || state == HumanBroke);
      break;
    }
    case 7:
      if (arg == 0) {  // New Game: the deal is abandoned, the settings applied again
        session.StopDeal();
        session.NewGame(TTableLimits{});
      } else {
        session.SetWatching((arg & 2) != 0);
        session.ResumeComputerTurns();
      }
      break;
  }
  // A question waits for the person's answer, as the window gives it after the call.
  while (session.AskedSeat() >= 0) session.Answer(session.AskedSeat(), answers.Yes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> input(data, size);
  TSaveContents contents;
  if (CheckSaveFile(input, contents) != TLoadResult::Loaded) return 0;
  CheckTextsKeep(contents.View);

  TSteppingClock clock(1);
  TRandom random(1);
  TRunContext run{random, clock};
  Answers answers;
  TTableSession session(TTableLimits{}, run, answers);
  TCardGameTarv& game = session.MutableGame();
  RestoreSavedGame(session, contents);
  CheckReferences(game);

  const std::span<const uint8_t> script = input.subspan(contents.FileBytes);
  for (int op = 0; op < Operations; ++op) {
    if (static_cast<std::size_t>(op) < script.size()) {
      Operate(session, answers, script[static_cast<std::size_t>(op)]);
    } else {
      // Computers play every seat from the next deal on; the person drops till then.
      session.SetRoles(ComputerTable(TPlayerKind::Classic));
      if (session.AskedSeat() >= 0) {
        session.Answer(session.AskedSeat(), false);
      } else if (session.ToAct(0)) {
        session.Drop(0);
      } else if (session.ComputerActsNext()) {
        session.ResumeComputerTurns();
      } else if (game.SvaraPending || game.GameOverState() == GameOn) {
        session.Deal(0);
      } else {
        break;
      }
    }
    CheckReferences(game);
  }
  return 0;
}
