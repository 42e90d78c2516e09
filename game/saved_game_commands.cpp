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

// Asks for the file of a save or a load; the dialog opens on the last file saved or
// loaded, or on "tarv.sav" in the current directory before any. No value: Cancel.
std::optional<std::string> TTarvProgram::ChooseSaveFile(TextId command, bool saving) {
  const std::string startPath = saveName_.empty() ? std::string(DefaultSaveName) : saveName_;
  return ui_.ChooseFile({Text(command) + ' ' + Text(TextId::GameWord), SaveFilter, SaveSuffix, saving, startPath});
}

// Only a file that was written or read is remembered: a dialog that opened in a folder
// where a save failed would only fail again, or read what is no game at all.
void TTarvProgram::Save() {
  const std::optional<std::string> name = ChooseSaveFile(TextId::Save, true);
  if (!name) return;  // Cancel saves nothing
  // A folder of that name is left alone; creating the file then fails with its message.
  std::error_code error;
  if (fs::exists(*name, error) && !fs::is_directory(*name, error)) {
    const std::string question = Text(TextId::RewriteFile) + ' ' + *name + '\r' + Text(TextId::Save) + '?';
    if (!ui_.Ask(question, Text(TextId::Attention), TQuestionIcon::Warning)) return;
  }
  if (WriteSaveFile(*name)) saveName_ = *name;
}

// The old game keeps its name until the new one is whole on disk beside it; only then is
// its backup made, and a backup that cannot be made is asked about before anything is
// overwritten. When the save fails, the message says where the old game still is.
bool TTarvProgram::WriteSaveFile(const std::string& name) {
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
      return true;
    case SaveWriteResult::Stopped:
      return false;
    case SaveWriteResult::CannotCreate:
      ui_.ShowMessage(Text(TextId::CantOpenFile) + ' ' + name + oldGameIn);
      return false;
    case SaveWriteResult::WriteFailed:
      ui_.ShowError(name + ": " + SystemError(error));
      ui_.ShowMessage(Text(TextId::CantWriteFile) + " params" + oldGameIn);
      return false;
  }
  return false;
}

void TTarvProgram::Load() {
  const std::optional<std::string> name = ChooseSaveFile(TextId::Load, false);
  if (!name) return;  // Cancel loads nothing and says nothing
  errno = 0;
  SaveContents contents;
  const LoadResult result = ReadSaveFile(*name, contents);
  const int error = errno;
  switch (result) {
    case LoadResult::Loaded:
      saveName_ = *name;
      presenter_.Restore(contents);
      return;
    case LoadResult::CannotOpen:
      ui_.ShowMessage(Text(TextId::CantOpenFile) + ' ' + *name);
      return;
    case LoadResult::ReadFailed:
      ui_.ShowError(*name + ": " + SystemError(error));
      ui_.ShowMessage(Text(TextId::CantReadFile) + ' ' + *name);
      return;
    default:
      ui_.ShowMessage(Text(TextId::IncorrectSaveFile) + ' ' + *name);
      return;
  }
}
