// Save game and Load game: the file dialog, the overwrite question and the backup, the
// messages of a failed write or read, and the table restored after a load. The file format
// and the safe replacement of a file live in settings/.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "engine/table_session.h"
#include "settings/file_replacement.h"
#include "settings/game_settings.h"
#include "texts/save_texts.h"
#include "ui/main_window.h"
#include "ui/table_view.h"
#include "ui/text_label.h"
#include "ui/user_interaction.h"

namespace {
const QString SaveFilter = QStringLiteral("Tarv Save File(*.sav);;Any File(*.*)");
const QString SaveSuffix = QStringLiteral("sav");

std::filesystem::path PathOf(const QString& name) { return std::filesystem::path(name.toStdString()); }

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The backup of a file that is about to be rewritten: its name without folder and
// extension, then ".bak", in the current directory.
QString BackupNameFor(const QString& name) {
  return QDir::current().absoluteFilePath(QFileInfo(name).completeBaseName() + QStringLiteral(".bak"));
}
}  // namespace

// Asks for the file of a save or a load; the dialog opens on the file chosen last, or on
// "tarv.sav" in the current directory before any. Cancel keeps the last choice.
bool TForm_m::ChooseSaveFile(TextId command, bool saving) {
  const QString startPath = SaveName.isEmpty() ? FromUtf8(DefaultSaveName) : SaveName;
  const TFileRequest request{Text(command) + QLatin1Char(' ') + Text(TextId::GameWord), SaveFilter, SaveSuffix,
                             saving, startPath};
  const std::optional<QString> chosen = interaction_.ChooseFile(request);
  if (!chosen) return false;
  SaveName = *chosen;
  return true;
}

void TForm_m::M_SaveClick() {
  if (!ChooseSaveFile(TextId::Save, true)) return;  // Cancel saves nothing
  // A folder of that name is left alone; creating the file then fails with its message.
  if (const QFileInfo existing(SaveName); existing.exists() && !existing.isDir()) {
    const QString question = Text(TextId::RewriteFile) + QLatin1Char(' ') + SaveName + QLatin1Char('\r') + Text(TextId::Save) + QLatin1Char('?');
    if (!interaction_.Ask(question, Text(TextId::Attention), TQuestionIcon::Warning)) return;
  }
  WriteSaveFile(SaveName);
}

// The old game keeps its name until the new one is whole on disk beside it; only then is
// its backup made, and a backup that cannot be made is asked about before anything is
// overwritten. When the save fails, the message says where the old game still is.
bool TForm_m::WriteSaveFile(const QString& name) {
  CaptureViewState();
  const SaveTexts& texts = SaveTextsFor(settings_.Lang);
  const bool oldGame = QFileInfo(name).isFile();
  const auto keepBackup = [&] {
    const QString backup = BackupNameFor(name);
    // Rewriting the backup itself: there is no older copy to keep apart from it.
    if (!oldGame || QFileInfo(backup).absoluteFilePath() == QFileInfo(name).absoluteFilePath()) return true;
    if (KeepBackup(PathOf(name).string(), PathOf(backup).string())) return true;
    const QString question = FromUtf8(texts.CannotBackUp) + QLatin1Char(' ') + backup + QLatin1Char('\r') +
                             FromUtf8(texts.SaveWithoutBackup);
    return interaction_.Ask(question, Text(TextId::Attention), TQuestionIcon::Warning);
  };
  errno = 0;
  const SaveWriteResult result = ::WriteSaveFile(PathOf(name), session_->Game(), ViewBlock, keepBackup);
  const int error = errno;
  const QString oldGameIn =
      oldGame ? QLatin1Char('\r') + FromUtf8(texts.OldGameIn) + QLatin1Char(' ') + SaveName : QString();
  switch (result) {
    case SaveWriteResult::Written:
      return true;
    case SaveWriteResult::Stopped:
      return false;
    case SaveWriteResult::CannotCreate:
      interaction_.ShowMessage(Text(TextId::CantOpenFile) + QLatin1Char(' ') + SaveName + oldGameIn);
      return false;
    case SaveWriteResult::WriteFailed:
      interaction_.ShowError(name + QStringLiteral(": ") + SystemError(error));
      interaction_.ShowMessage(Text(TextId::CantWriteFile) + QStringLiteral(" params") + oldGameIn);
      return false;
  }
  return false;
}

void TForm_m::CaptureViewState() {
  ::CaptureViewState(ViewBlock, session_->CardsOpen(), Client->SeatCaptions(), Client->LB_Man->Caption().toStdString());
}

void TForm_m::M_LoadClick() {
  if (!ChooseSaveFile(TextId::Load, false)) return;  // Cancel loads nothing and says nothing
  errno = 0;
  SaveContents contents;
  const LoadResult result = ::ReadSaveFile(PathOf(SaveName), contents);
  const int error = errno;
  if (result == LoadResult::Loaded) {
    EndWait();
    ViewBlock = contents.View;
    RestoreSavedGame(*session_, contents);
    return;
  }
  if (result == LoadResult::CannotOpen) {
    interaction_.ShowMessage(Text(TextId::CantOpenFile) + QLatin1Char(' ') + SaveName);
  } else if (result == LoadResult::ReadFailed) {
    interaction_.ShowError(SaveName + QStringLiteral(": ") + SystemError(error));
    interaction_.ShowMessage(Text(TextId::CantReadFile) + QLatin1Char(' ') + SaveName);
  } else {
    interaction_.ShowMessage(Text(TextId::IncorrectSaveFile) + QLatin1Char(' ') + SaveName);
  }
}

void TForm_m::TableRestored() {
  std::array<std::string, 5> seatCaptions;
  for (std::size_t i = 0; i < seatCaptions.size(); ++i) seatCaptions[i] = ViewBlock.Text(static_cast<int>(i));
  Client->ShowSaved(seatCaptions, ViewBlock.Text(::ViewBlock::StatusText));
}
