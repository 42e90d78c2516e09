#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/card.h"
#include "engine/table_observer.h"
#include "game/table_sound.h"

class TProgramView;
class TSoundOutput;
class TTableSession;
class TUserInteraction;
class TWords;
enum class TRefusal;
enum class TTableChange;
struct TTableMove;
struct ViewBlock;
struct TSaveContents;

// What one seat's place on the table shows.
struct TSeatShown {
  bool Seated = false;     // the seat plays in this game: its portrait is on the table
  bool HandShown = false;  // it holds cards in the running (or last) deal
  bool FaceUp = false;     // the human may see them
  std::array<Card, 3> Cards{};
};

// The table's words and numbers, from the session's reports: every seat's label, the
// status line, the pot, the bet, the human's money and points, and the boxes and
// questions of the turn flow, in the current language and in the order play shows them.
// It also carries out the human's table commands and tells why one is refused. Its
// front end only draws what it holds.
class TTablePresenter final : private TTableObserver {
 public:
  static constexpr int Seats = 5;

  TTablePresenter(const TWords& words, TUserInteraction& ui);
  TTablePresenter(const TTablePresenter&) = delete;
  TTablePresenter& operator=(const TTablePresenter&) = delete;

  // The session whose reports it turns into words; set once, before any command.
  void Bind(TTableSession& session);
  TTableObserver& Observer() { return *this; }
  // Where the changes are shown; none until a front end attaches.
  void SetView(TProgramView* view) { view_ = view; }
  // Where the table's sounds go; none while the sounds are off.
  void SetSounds(TSoundOutput* sounds) { sounds_ = sounds; }
  // The human's chances under his points while he is in a deal; shown or hidden at once.
  void SetChancesHint(bool on);

  const std::string& SeatLabel(int seat) const { return seatLabels_.at(static_cast<std::size_t>(seat)); }
  const std::string& SeatName(int seat) const;
  TSeatShown Seat(int seat) const;
  const std::string& Status() const { return status_; }
  const std::string& Pot() const { return pot_; }
  const std::string& Bet() const { return bet_; }
  const std::string& Money() const { return money_; }
  const std::string& Points() const { return points_; }
  bool CardsOpen() const;
  bool DealRunning() const;
  // The dealer's seat in the running deal, or -1.
  int DealerSeat() const;
  // The dealer's label blinks until his first decision replaces "Dealer".
  bool DealerLabelBlinks() const;
  // The computer seat that waits to act, or -1.
  int WaitingSeat() const { return waitingSeat_; }
  // Play waits for EndWait: before a watched computer seat acts, or while the front end
  // still shows the last step moving.
  bool PlayWaits() const;

  // What a screen reader hears of the table that is only pictures: its name, and every
  // hand in the deal by card names where the human may see them.
  std::string SpokenTableName() const;
  std::string SpokenHands() const;

  // The human's commands at the table; a refusal is told in its own box.
  void Deal();
  void Play();
  void Drop();
  void Open();
  void RaiseStake();
  void LowerStake();
  // New Game: the options open to start a new game. The running deal goes on unless they
  // do start one: a Cancel leaves the table as it was.
  void StartNewGame();
  // The options are open for New Game: taking them gives the running deal up.
  bool NewGameAsked() const { return newGameAsked_; }
  // Play goes on from where it waits.
  void EndWait();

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
  void DecisionMade(const TGamerTarv& seat) override;
  void HumanToAct() override;
  void DealEnded() override;
  void SvaraJoined() override;
  void DealAbandoned(TDealStop why) override;
  void GameOver(int32_t state) override;
  void Tell(TNotice notice) override;
  bool Ask(TQuestion question) override;
  void ComputerTurnWaiting() override;
  bool StillShowing() override;

  void ClearLabels();
  // The pot shown before its new value, and what was paid into it since.
  TTableMove Payment();
  void ShowPot();
  void ShowStake();
  void ShowHumanMoney();
  // The human's points, with his chances while he is in a deal that goes on.
  void ShowPoints(bool dealOver = false);
  // The deal is over: the chances it had are no longer shown.
  void HideChances();
  // "Svara! " and the names of the seats in the tie.
  std::string SvaraText() const;
  void Refuse(TRefusal refusal, bool addressed);
  void SetWaitingSeat(int seat);
  void Changed(TTableChange change, int seat = -1);
  void Changed(TTableChange change, int seat, const TTableMove& move);
  void Sound(TTableSound sound);

  const TWords& words_;
  TUserInteraction& ui_;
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
};
