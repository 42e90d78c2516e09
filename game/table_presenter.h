// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/card.h"
#include "engine/player_view.h"
#include "engine/table_observer.h"
#include "game/seat_table.h"
#include "game/table_sound.h"
#include "game/user_interaction.h"

class TProgramView;
class TSoundOutput;
class TTableSession;
class TWords;
enum class TRefusal;
enum class TTableChange;
struct TTableMove;
struct ViewBlock;
struct TSaveContents;

// The table's words and numbers as one seat sees them, from the session's reports and
// that seat's view: every seat's label, the status line, the pot, the bet, the seat's
// money and points, and the boxes and questions of the turn flow, in one language and in
// the order play shows them. It also carries out its seat's table commands and tells why
// one is refused. Its front end only draws what it holds and answers its questions.
class TTablePresenter final : public TSeatTable, private TTableObserver {
 public:
  // seat: the seat it shows the table for and acts for. Seat 0 is the table's host: when a
  // game ends, its front end sets up the next one.
  TTablePresenter(const TWords& words, TUserInteraction& ui, int seat = 0);
  TTablePresenter(const TTablePresenter&) = delete;
  TTablePresenter& operator=(const TTablePresenter&) = delete;

  // The session whose reports it turns into words; set once, before any command.
  void Bind(TTableSession& session);
  TTableObserver& Observer() { return *this; }
  int SeatNumber() const { return seat_; }
  void SetView(TProgramView* view) override { view_ = view; }
  // Where the table's sounds go; none while the sounds are off.
  void SetSounds(TSoundOutput* sounds) { sounds_ = sounds; }
  // The seat's chances under its points while it is in a deal; shown or hidden at once.
  void SetChancesHint(bool on);

  const std::string& SeatLabel(int seat) const override { return seatLabels_.at(static_cast<std::size_t>(seat)); }
  const std::string& SeatName(int seat) const override;
  TSeatShown Seat(int seat) const override;
  const std::string& Status() const override { return status_; }
  const std::string& Pot() const override { return pot_; }
  const std::string& Bet() const override { return bet_; }
  const std::string& Money() const override { return money_; }
  const std::string& Points() const override { return points_; }
  bool CardsOpen() const;
  uint16_t Language() const override;
  bool DealRunning() const override;
  int DealerSeat() const override;
  int WaitingSeat() const override { return waitingSeat_; }
  bool PlayWaits() const override;
  const std::optional<TTableQuestion>& Question() const override { return question_; }

  void Deal() override;
  void Play() override;
  void Drop() override;
  void Open() override;
  void RaiseStake() override;
  void LowerStake() override;
  void Answer(bool yes) override;
  // New Game: the options open to start a new game. The running deal goes on unless they
  // do start one: a Cancel leaves the table as it was.
  void StartNewGame();
  // The options are open for New Game: taking them gives the running deal up.
  bool NewGameAsked() const { return newGameAsked_; }
  void EndWait() override;
  // What the session's last call left for this seat, once the call has returned: the end
  // of the game told (and at the host, the next game set up), a question handed to the
  // front end. Each command does it itself; a front end that drives the session for
  // another seat does it for this one.
  void FollowUp();

  // Puts a saved game on the table with the labels it was saved with.
  void Restore(const TSaveContents& saved);
  // The labels a save keeps.
  void CaptureLabels(ViewBlock& view) const;
  // The table's own captions in a new language: the money without a number, no status.
  void LanguageApplied();

 private:
  void GameStarted() override;
  void TableRestored() override;
  void DealStarted() override;
  void DecisionMade(int seat) override;
  void SeatToAct(int seat) override;
  void DealEnded(const TDealResult& result) override;
  void SvaraJoined(int seat) override;
  void DealAbandoned(TDealStop why) override;
  void GameOver(int winner) override;
  void Tell(int seat, TNotice notice) override;
  void Asked(int seat, TQuestion question) override;
  void ComputerTurnWaiting() override;
  bool StillShowing() override;

  TPlayerView View() const;
  void ClearLabels();
  // The pot shown before its new value, and what was paid into it since.
  TTableMove Payment();
  void ShowPot();
  void ShowStake();
  void ShowOwnMoney();
  // The seat's points, with its chances while it is in a deal that goes on.
  void ShowPoints(bool dealOver = false);
  // The deal is over: the chances it had are no longer shown.
  void HideChances();
  // "Svara! " and the names of the seats in the tie.
  std::string SvaraText(const TPlayerView& view) const;
  void Refuse(TRefusal refusal, bool addressed);
  // A text told to this seat's person, his name first.
  std::string Addressed(const std::string& text) const;
  void TellGameOver(int winner);
  void SetWaitingSeat(int seat);
  void Changed(TTableChange change, int seat = -1);
  void Changed(TTableChange change, int seat, const TTableMove& move);
  void Sound(TTableSound sound);

  const TWords& words_;
  TUserInteraction& ui_;
  const int seat_;
  TTableSession* session_ = nullptr;
  TProgramView* view_ = nullptr;
  TSoundOutput* sounds_ = nullptr;
  bool chancesHint_ = false;

  std::array<std::string, Seats> seatLabels_;
  std::string status_, pot_, bet_, money_, points_;
  int32_t potShown_ = 0;  // the number of pot_
  int waitingSeat_ = -1;
  bool newGameAsked_ = false;
  // The labels of a saved game, until the session reports it restored.
  const ViewBlock* savedLabels_ = nullptr;
  // The end of the game the session reported (its winner, or -1), told after its call.
  std::optional<int> gameOver_;
  std::optional<TTableQuestion> question_;
  bool questionHandedOn_ = false;
};
