// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/network_play.h"

#include <QFile>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "texts/network_texts.h"
#include "ui/invite_dialog.h"
#include "ui/join_dialog.h"
#include "ui/sound_folder.h"

TNetworkPlay::TNetworkPlay(QWidget& window, TTarvProgram& program, TUserInteraction& ui, TLoad load)
    : QObject(&window), window_(window), program_(program), ui_(ui), load_(std::move(load)) {}

// The hosted table closes with the dialog that holds it.
TNetworkPlay::~TNetworkPlay() { delete invite_.data(); }

TNetworkModule* TNetworkPlay::Module() {
  if (!module_ && load_) module_ = load_();
  if (!module_) ui_.ShowMessage(std::string(NetworkTextsFor(program_.Settings().Lang).NoNetwork));
  return module_;
}

bool TNetworkPlay::Hosting() const { return invite_ && invite_->Hosting(); }

void TNetworkPlay::Invite() {
  if (!invite_) {
    TNetworkModule* module = Module();
    if (!module) return;
    invite_ = new TInviteDialog(window_, program_, *module);
  }
  invite_->Present();
}

void TNetworkPlay::Join() {
  const TNetworkTexts& texts = NetworkTextsFor(program_.Settings().Lang);
  if (joined_) {
    if (ui_.Ask(std::string(texts.LeaveQuestion), std::string(texts.JoinCaption), TQuestionIcon::Question)) {
      joined_->Leave();
    }
    return;
  }
  TNetworkModule* module = Module();
  if (!module) return;
  TJoinDialog dialog(window_, program_, *module, ui_);
  if (dialog.exec() != QDialog::Accepted) return;
  joined_ = dialog.TakeTable();
  joined_->OnEnded = [this](const std::string& text) { Ended(text); };
  joined_->SetSounds(program_.HeardSounds());
  emit TableShown(&joined_->Table());
}

void TNetworkPlay::SoundsChanged() {
  if (joined_) joined_->SetSounds(program_.HeardSounds());
}

// The window takes its own table back at once. The joined table is let go, and the player
// told why, once its own call has returned: a box's event loop must not end it under that call.
void TNetworkPlay::Ended(const std::string& text) {
  emit TableShown(nullptr);
  QTimer::singleShot(0, this, [this, text, table = joined_.release()] {
    delete table;
    ui_.ShowMessage(text.empty() ? std::string(NetworkTextsFor(program_.Settings().Lang).ConnectionLost) : text);
  });
}

TNetworkModule* LoadNetworkModule() {
  // Never unloaded: its objects live as long as the tables.
  static QLibrary library(QFile::decodeName(NetworkModule().c_str()));
  static const auto entry = reinterpret_cast<TNetworkModuleEntry>(library.resolve(NetworkModuleEntry));
  return entry ? entry() : nullptr;
}
