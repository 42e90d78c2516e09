// SPDX-License-Identifier: GPL-3.0-or-later
// Save game and Load game: the file chooser, the overwrite question and the backup, the
// messages of a failed write or read, and the table restored after a load. The file
// format and the safe replacement of a file live in settings/.
#include <filesystem>
#include <system_error>

#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "settings/file_replacement.h"
#include "settings/saved_game.h"
#include "texts/history_texts.h"
#include "texts/save_texts.h"

namespace {
const std::string SaveFilter = "Tarv Save File(*.sav);;Any File(*.*)";
const std::string SaveSuffix = "sav";

namespace fs = std::filesystem;

// The backup of a file that is about to be rewritten: its name without folder and last
// extension, then ".bak", in the current directory.
std::string BackupNameFor(const std::string& name) {
  const std::string file = fs::path(name).filename().string();
  const std::string base = file.substr(0, file.rfind('.'));
  return (fs::current_path() / (base + ".bak")).string();
}

bool SameFile(const std::string& a, const std::string& b) {
  return fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}
}  // namespace

// Asks for the file of a save or a load; the dialog opens on the last file saved or
// loaded, or on "tarv.sav" in the current directory before any. No value: Cancel.
std::optional<std::string> TTarvProgram::ChooseSaveFile(TTextId command, bool saving) {
  const std::string startPath = saveName_.empty() ? std::string(DefaultSaveName) : saveName_;
  return ui_.ChooseFile({Text(command) + ' ' + Text(TTextId::GameWord), SaveFilter, SaveSuffix, saving, startPath});
}

// Only a file that was written or read is remembered: a dialog that opened in a folder
// where a save failed would only fail again, or read what is no game at all.
void TTarvProgram::Save() {
  const std::optional<std::string> name = ChooseSaveFile(TTextId::Save, true);
  if (!name) return;  // Cancel saves nothing
  // A folder of that name is left alone; creating the file then fails with its message.
  std::error_code error;
  if (fs::exists(*name, error) && !fs::is_directory(*name, error)) {
    const std::string question = Text(TTextId::RewriteFile) + ' ' + *name + '\r' + Text(TTextId::Save) + '?';
    if (!ui_.Ask(question, Text(TTextId::Attention), TQuestionIcon::Warning)) return;
  }
  if (WriteSaveFile(*name)) saveName_ = *name;
}

// The old game keeps its name until the new one is whole on disk beside it; only then is
// its backup made, and a backup that cannot be made is asked about before anything is
// overwritten. When the save fails, the message says where the old game still is.
bool TTarvProgram::WriteSaveFile(const std::string& name) {
  ViewBlock view;
  presenter_.CaptureLabels(view);
  const TSaveTexts& texts = SaveTextsFor(settings_.Lang);
  std::error_code fileError;
  const bool oldGame = fs::is_regular_file(name, fileError);
  const auto keepBackup = [&] {
    const std::string backup = BackupNameFor(name);
    // Rewriting the backup itself: there is no older copy to keep apart from it.
    if (!oldGame || SameFile(backup, name)) return true;
    if (KeepBackup(name, backup)) return true;
    const std::string question =
        std::string(texts.CannotBackUp) + ' ' + backup + '\r' + std::string(texts.SaveWithoutBackup);
    return ui_.Ask(question, Text(TTextId::Attention), TQuestionIcon::Warning);
  };
  std::error_code error;
  const TSaveWriteResult result = ::WriteSaveFile(name, session_.Game(), view, keepBackup, &error);
  const std::string oldGameIn = oldGame ? '\r' + std::string(texts.OldGameIn) + ' ' + name : std::string();
  switch (result) {
    case TSaveWriteResult::Written:
      return true;
    case TSaveWriteResult::Stopped:
      return false;
    case TSaveWriteResult::CannotCreate:
      ui_.ShowMessage(Text(TTextId::CantOpenFile) + ' ' + name + oldGameIn);
      return false;
    case TSaveWriteResult::WriteFailed:
      ui_.ShowError(name + ": " + error.message());
      ui_.ShowMessage(Text(TTextId::CantWriteFile) + " params" + oldGameIn);
      return false;
  }
  return false;
}

void TTarvProgram::Load() {
  const std::optional<std::string> name = ChooseSaveFile(TTextId::Load, false);
  if (!name) return;  // Cancel loads nothing and says nothing
  LoadFile(*name, true);
}

bool TTarvProgram::HasLastGame() const {
  std::error_code error;
  return fs::exists(fs::symlink_status(lastGameName_, error));
}

void TTarvProgram::ContinueLastGame() {
  if (!HasLastGame()) {
    ui_.ShowMessage(std::string(HistoryTextsFor(settings_.Lang).NoLastGame));
    return;
  }
  // The dialogs keep opening on the player's own files.
  LoadFile(lastGameName_, false);
}

// remember: the dialogs open on this file from now on.
void TTarvProgram::LoadFile(const std::string& name, bool remember) {
  TSaveContents contents;
  std::error_code error;
  const TLoadResult result = ReadSaveFile(name, contents, &error);
  switch (result) {
    case TLoadResult::Loaded:
      if (remember) saveName_ = name;
      presenter_.Restore(contents);
      return;
    case TLoadResult::CannotOpen:
      ui_.ShowMessage(Text(TTextId::CantOpenFile) + ' ' + name);
      return;
    case TLoadResult::ReadFailed:
      ui_.ShowError(name + ": " + error.message());
      ui_.ShowMessage(Text(TTextId::CantReadFile) + ' ' + name);
      return;
    default:
      ui_.ShowMessage(Text(TTextId::IncorrectSaveFile) + ' ' + name);
      return;
  }
}

// An unfinished game is written as Save writes one, without a backup: the file is the
// program's own. When the game of this run was played to its end there is nothing left
// to continue; a run without a deal leaves the kept game for the next.
void TTarvProgram::KeepLastGame() {
  if (recorder_.GameUnderway()) {
    ViewBlock view;
    presenter_.CaptureLabels(view);
    std::error_code error;
    if (::WriteSaveFile(lastGameName_, session_.Game(), view, {}, &error) != TSaveWriteResult::Written) {
      ui_.ShowError(lastGameName_ + ": " + error.message());
    }
  } else if (recorder_.SawDeal()) {
    std::error_code error;
    fs::remove(lastGameName_, error);
  }
}
