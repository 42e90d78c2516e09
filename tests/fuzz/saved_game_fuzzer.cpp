// Feeds arbitrary bytes to the saved-game reader and, when it accepts them, plays
// on from the loaded state: a loaded file may hold states play never reaches, and
// the engine must take any of them without crashing or hanging.
//
// Input: the file's 938 bytes, then one byte per engine operation (the reader
// ignores bytes after the file). When those run out, play goes on as the window
// would: computer turns, then the next deal, until the game is over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/card_game.h"
#include "settings/saved_game.h"

namespace {

constexpr int Operations = 400;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool PointsIntoSeats(const TCardGameTarv& game, const TGamerTarv* seat) {
  return seat == nullptr || game.SeatIndexOf(seat) >= 0;
}

void CheckReferences(const TCardGameTarv& game) {
  for (const TGamerTarv* seat : {game.Opener, game.RingHead, game.Dealer, game.Human, game.Current}) {
    Require(PointsIntoSeats(game, seat));
  }
  for (const TGamerTarv& seat : game.Seats) Require(PointsIntoSeats(game, seat.Prev) && PointsIntoSeats(game, seat.Next));
}

// What the window does after a turn: a refused turn abandons the deal, otherwise
// the turn passes on while the deal runs.
void FinishTurn(TCardGameTarv& game, TGamerTarv& seat) {
  if (!game.DoTurn()) {
    game.DealActive = false;
  } else if (game.DealActive) {
    game.Current = seat.Next;
  }
}

// The Deal command: refused while a deal runs or once the game is over (a re-deal
// always goes on).
void Deal(TCardGameTarv& game) {
  if (game.DealActive) return;
  if (!game.SvaraDeal && game.GameOverState() != GameOn) return;
  game.NewDeal();
}

void ComputerTurn(TCardGameTarv& game) {
  if (!game.DealActive || game.Current == nullptr) return;
  TGamerTarv& seat = *game.Current;
  game.DecideComputer(seat);
  Require(seat.Decision == DecisionBet || seat.Decision == DecisionDrop || seat.Decision == DecisionOpen ||
          seat.Decision == DecisionNone);
  ApplyFirstSetRule(game, seat);
  FinishTurn(game, seat);
}

// Any decision code (3 is invalid) and any bet, as a scripted caller could give.
void ScriptedTurn(TCardGameTarv& game, uint8_t arg) {
  if (!game.DealActive || game.Current == nullptr) return;
  TGamerTarv& seat = *game.Current;
  seat.Decision = arg % 4;
  game.SetBet(static_cast<int32_t>(arg / 4) - 4);
  FinishTurn(game, seat);
}

void Operate(TCardGameTarv& game, const GameSettings& settings, uint8_t code) {
  const auto arg = static_cast<uint8_t>(code >> 3);
  switch (code & 7) {
    case 0: Deal(game); break;
    case 1:
    case 2:
    case 3: ComputerTurn(game); break;
    case 4: ScriptedTurn(game, arg); break;
    case 5: {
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
        game.DealActive = false;
        game.ApplySettings(settings);
      } else if (game.Current != nullptr) {
        game.Current = game.Current->Next;
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> input(data, size);
  SaveContents contents;
  if (CheckSaveFile(input, contents) != LoadResult::Loaded) return 0;

  TSteppingClock clock(1);
  TRandom random(1);
  TRunContext run{random, clock};
  const GameSettings settings;
  TCardGameTarv game(settings, run);
  CopyImageIntoGame(contents.Image, game);
  CheckReferences(game);

  const std::span<const uint8_t> script = input.subspan(SaveFileSize);
  for (int op = 0; op < Operations; ++op) {
    if (static_cast<std::size_t>(op) < script.size()) {
      Operate(game, settings, script[static_cast<std::size_t>(op)]);
    } else if (game.DealActive) {
      ComputerTurn(game);
    } else if (game.SvaraDeal || game.SvaraPending || game.GameOverState() == GameOn) {
      Deal(game);
    } else {
      break;
    }
    CheckReferences(game);
  }
  return 0;
}
