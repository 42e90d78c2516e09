// Save game and Load game: the file chooser, the overwrite question and the backup, the
// messages of a failed write or read, and the table restored after a load. The file
// format and the safe replacement of a file live in settings/.
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "settings/file_replacement.h"
#include "settings/saved_game.h"
#include "texts/save_texts.h"

namespace {
const std::string SaveFilter = "Tarv Save File(*.sav);;Any File(*.*)";
const std::string SaveSuffix = "sav";

namespace fs = std::filesystem;

std::string SystemError(int error) { return std::strerror(error); }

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

// Asks for the file of a save or a load; the dialog opens on the file chosen last, or on
// "tarv.sav" in the current directory before any. Cancel keeps the last choice.
bool TTarvProgram::ChooseSaveFile(TextId command, bool saving) {
  const std::string startPath = saveName_.empty() ? std::string(DefaultSaveName) : saveName_;
  const TFileRequest request{Text(command) + ' ' + Text(TextId::GameWord), SaveFilter, SaveSuffix, saving, startPath};
  const std::optional<std::string> chosen = ui_.ChooseFile(request);
  if (!chosen) return false;
  saveName_ = *chosen;
  return true;
}

void TTarvProgram::Save() {
  if (!ChooseSaveFile(TextId::Save, true)) return;  // Cancel saves nothing
  // A folder of that name is left alone; creating the file then fails with its message.
  std::error_code error;
  if (fs::exists(saveName_, error) && !fs::is_directory(saveName_, error)) {
    const std::string question = Text(TextId::RewriteFile) + ' ' + saveName_ + '\r' + Text(TextId::Save) + '?';
    if (!ui_.Ask(question, Text(TextId::Attention), TQuestionIcon::Warning)) return;
  }
  WriteSaveFile(saveName_);
}

// The old game keeps its name until the new one is whole on disk beside it; only then is
// its backup made, and a backup that cannot be made is asked about before anything is
// overwritten. When the save fails, the message says where the old game still is.
void TTarvProgram::WriteSaveFile(const std::string& name) {
  ViewBlock view;
  presenter_.CaptureLabels(view);
  const SaveTexts& texts = SaveTextsFor(settings_.Lang);
  std::error_code fileError;
  const bool oldGame = fs::is_regular_file(name, fileError);
  const auto keepBackup = [&] {
    const std::string backup = BackupNameFor(name);
    // Rewriting the backup itself: there is no older copy to keep apart from it.
    if (!oldGame || SameFile(backup, name)) return true;
    if (KeepBackup(name, backup)) return true;
    const std::string question =
        std::string(texts.CannotBackUp) + ' ' + backup + '\r' + std::string(texts.SaveWithoutBackup);
    return ui_.Ask(question, Text(TextId::Attention), TQuestionIcon::Warning);
  };
  errno = 0;
  const SaveWriteResult result = ::WriteSaveFile(name, session_.Game(), view, keepBackup);
  const int error = errno;
  const std::string oldGameIn = oldGame ? '\r' + std::string(texts.OldGameIn) + ' ' + name : std::string();
  switch (result) {
    case SaveWriteResult::Written:
    case SaveWriteResult::Stopped:
      return;
    case SaveWriteResult::CannotCreate:
      ui_.ShowMessage(Text(TextId::CantOpenFile) + ' ' + name + oldGameIn);
      return;
    case SaveWriteResult::WriteFailed:
      ui_.ShowError(name + ": " + SystemError(error));
      ui_.ShowMessage(Text(TextId::CantWriteFile) + " params" + oldGameIn);
      return;
  }
}

void TTarvProgram::Load() {
  if (!ChooseSaveFile(TextId::Load, false)) return;  // Cancel loads nothing and says nothing
  errno = 0;
  SaveContents contents;
  const LoadResult result = ReadSaveFile(saveName_, contents);
  const int error = errno;
  switch (result) {
    case LoadResult::Loaded:
      presenter_.Restore(contents);
      return;
    case LoadResult::CannotOpen:
      ui_.ShowMessage(Text(TextId::CantOpenFile) + ' ' + saveName_);
      return;
    case LoadResult::ReadFailed:
      ui_.ShowError(saveName_ + ": " + SystemError(error));
      ui_.ShowMessage(Text(TextId::CantReadFile) + ' ' + saveName_);
      return;
    default:
      ui_.ShowMessage(Text(TextId::IncorrectSaveFile) + ' ' + saveName_);
      return;
  }
}
