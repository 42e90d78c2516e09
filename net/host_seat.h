// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/program_view.h"
#include "game/table_presenter.h"
#include "game/table_sound.h"
#include "game/user_interaction.h"
#include "game/words.h"
#include "net/protocol.h"
#include "settings/game_settings.h"
#include "texts/languages.h"

class TConnection;

// A seat for a person at a network table, on the host: the table in that person's
// language and words (a presenter of its own), its boxes and questions, and who holds it.
class THostSeat final : private TUserInteraction, private TProgramView, private TSoundOutput {
 public:
  // settings: the table's, copied; the seat speaks their language until a person sits.
  THostSeat(int seat, const GameSettings& settings);
  THostSeat(const THostSeat&) = delete;
  THostSeat& operator=(const THostSeat&) = delete;

  int Number() const { return presenter_.SeatNumber(); }
  TTablePresenter& Presenter() { return presenter_; }
  const TTablePresenter& Presenter() const { return presenter_; }
  uint16_t Language() const { return settings_.Lang; }
  void SetLanguage(uint16_t language);
  void SetName(int seat, std::string_view name) { settings_.SetName(seat, name); }

  // Held by a person (connected or not) since his hello, until he leaves or the game ends.
  bool Taken = false;
  std::string Token;
  TConnection* Connection = nullptr;

  // Each change of this seat's table, with the sound it made, if any.
  std::function<void(THostSeat&, TTableChange, int, const TTableMove&, std::optional<TTableSound>)> OnChanged;
  // Something this seat's person must read or answer.
  std::function<void(THostSeat&, const THostMessage&)> OnMessage;

  // The waiting question as a message, if one waits.
  std::optional<TQuestionMessage> WaitingQuestion() const;

 private:
  void ShowMessage(const std::string& text) override;
  bool Ask(const std::string&, const std::string&, TQuestionIcon) override { return false; }
  void ShowError(const std::string& text) override;
  std::optional<std::string> ChooseFile(const TFileRequest&) override { return std::nullopt; }

  void TableChanged(TTableChange change, int seat, const TTableMove& move) override;
  void OptionsRequested() override {}
  void QuestionWaiting() override;
  void LanguageChanged() override {}

  void Play(TTableSound sound) override { sound_ = sound; }

  GameSettings settings_;
  TTextTable texts_{};
  const TNameTable* defaultNames_ = nullptr;
  TWords words_{settings_, texts_};
  TTablePresenter presenter_;
  std::optional<TTableSound> sound_;
};
