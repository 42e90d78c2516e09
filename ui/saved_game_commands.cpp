// Save game and Load game: the file dialog, the overwrite question and the backup, the
// messages of a failed write or read, and the table restored after a load. The file format
// itself lives in settings/saved_game.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "engine/table_session.h"
#include "ui/main_window.h"
#include "ui/table_view.h"
#include "ui/text_label.h"
#include "ui/user_interaction.h"

namespace {
const QString SaveFilter = QStringLiteral("Tarv Save File(*.sav);;Any File(*.*)");
const QString SaveSuffix = QStringLiteral("sav");

std::filesystem::path PathOf(const QString& name) { return std::filesystem::path(name.toStdString()); }

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The backup of a file that is about to be rewritten: its name without folder and
// extension, then ".bak", in the current directory.
QString BackupNameFor(const QString& name) {
  return QDir::current().absoluteFilePath(QFileInfo(name).completeBaseName() + QStringLiteral(".bak"));
}
}  // namespace

void TForm_m::M_SaveClick() {
  SaveName = QString::fromUtf8(DefaultSaveName.data(), static_cast<qsizetype>(DefaultSaveName.size()));
  const TFileRequest request{Text(TextId::Save) + QLatin1Char(' ') + Text(TextId::GameWord), SaveFilter, SaveSuffix, true, LastChosenFile};
  if (const std::optional<QString> chosen = interaction_.ChooseFile(request)) {
    SaveName = *chosen;
    LastChosenFile = *chosen;
  }
  // A folder of that name is left alone; creating the file then fails with its message.
  if (const QFileInfo existing(SaveName); existing.exists() && !existing.isDir()) {
    const QString question = Text(TextId::RewriteFile) + QLatin1Char(' ') + SaveName + QLatin1Char('\r') + Text(TextId::Save) + QLatin1Char('?');
    if (!interaction_.Ask(question, Text(TextId::Attention), TQuestionIcon::Warning)) return;
    const QString backup = BackupNameFor(SaveName);
    // Rewriting the backup itself: there is no older copy to keep apart from it.
    if (QFileInfo(backup).absoluteFilePath() != QFileInfo(SaveName).absoluteFilePath()) {
      QFile::remove(backup);
      // QFile::rename copies when a plain rename cannot cross file systems.
      QFile::rename(SaveName, backup);
    }
  }
  WriteSaveFile(SaveName);
}

bool TForm_m::WriteSaveFile(const QString& name) {
  CaptureViewState();
  errno = 0;
  const SaveWriteResult result = ::WriteSaveFile(PathOf(name), session_->Game(), ViewBlock);
  const int error = errno;
  switch (result) {
    case SaveWriteResult::Written:
      return true;
    case SaveWriteResult::CannotCreate:
      interaction_.ShowMessage(Text(TextId::CantOpenFile) + QLatin1Char(' ') + SaveName);
      return false;
    case SaveWriteResult::WriteFailed:
      // A partial file would only be refused on loading; an overwritten game is in its backup.
      QFile::remove(name);
      interaction_.ShowError(name + QStringLiteral(": ") + SystemError(error));
      interaction_.ShowMessage(Text(TextId::CantWriteFile) + QStringLiteral(" params"));
      return false;
  }
  return false;
}

void TForm_m::CaptureViewState() {
  ::CaptureViewState(ViewBlock, session_->CardsOpen(), Client->SeatCaptions(), Client->LB_Man->Caption().toStdString());
}

void TForm_m::M_LoadClick() {
  if (!ReadSaveFile()) return;
  RestoreViewState();
  // A deal saved while a computer seat was to act goes on at once, up to the human's
  // turn or the end of the deal.
  session_->ResumeComputerTurns();
}

bool TForm_m::ReadSaveFile() {
  SaveName = QString::fromUtf8(DefaultSaveName.data(), static_cast<qsizetype>(DefaultSaveName.size()));
  const TFileRequest request{Text(TextId::Load) + QLatin1Char(' ') + Text(TextId::GameWord), SaveFilter, SaveSuffix, false, LastChosenFile};
  if (const std::optional<QString> chosen = interaction_.ChooseFile(request)) {
    SaveName = *chosen;
    LastChosenFile = *chosen;
  }
  errno = 0;
  const LoadResult result = ::ReadSaveFile(PathOf(SaveName), session_->Game(), ViewBlock);
  const int error = errno;
  if (result == LoadResult::Loaded) return true;
  if (result == LoadResult::CannotOpen) {
    interaction_.ShowMessage(Text(TextId::CantOpenFile) + QLatin1Char(' ') + SaveName);
  } else if (result == LoadResult::ReadFailed) {
    interaction_.ShowError(SaveName + QStringLiteral(": ") + SystemError(error));
    interaction_.ShowMessage(Text(TextId::CantReadFile) + QLatin1Char(' ') + SaveName);
  } else {
    interaction_.ShowMessage(Text(TextId::IncorrectSaveFile) + QLatin1Char(' ') + SaveName);
  }
  return false;
}

void TForm_m::RestoreViewState() {
  session_->Restore(ViewBlock.CardsOpen());
  std::array<std::string, 5> seatCaptions;
  for (std::size_t i = 0; i < seatCaptions.size(); ++i) seatCaptions[i] = ViewBlock.Text(static_cast<int>(i));
  Client->ShowSaved(seatCaptions, ViewBlock.Text(::ViewBlock::StatusText));
}
