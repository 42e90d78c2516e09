// Save game and Load game: the file dialog, the overwrite question and the backup, the
// messages of a failed write or read, and the table restored after a load. The file format
// itself lives in settings/saved_game.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "engine/Tgamer.h"
#include "ui/main_window.h"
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
  const TFileRequest request{Text(63) + QLatin1Char(' ') + Text(61), SaveFilter, SaveSuffix, true, LastChosenFile};
  if (const std::optional<QString> chosen = Interaction.ChooseFile(request)) {
    SaveName = *chosen;
    LastChosenFile = *chosen;
  }
  // A folder of that name is left alone; creating the file then fails with its message.
  if (const QFileInfo existing(SaveName); existing.exists() && !existing.isDir()) {
    const QString question = Text(58) + QLatin1Char(' ') + SaveName + QLatin1Char('\r') + Text(63) + QLatin1Char('?');
    if (!Interaction.Ask(question, Text(38), TQuestionIcon::Warning)) return;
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
  const SaveWriteResult result = ::WriteSaveFile(PathOf(name), *Game, ViewBlock);
  const int error = errno;
  switch (result) {
    case SaveWriteResult::Written:
      return true;
    case SaveWriteResult::CannotCreate:
      Interaction.ShowMessage(Text(56) + QLatin1Char(' ') + SaveName);
      return false;
    case SaveWriteResult::WriteFailed:
      // A partial file would only be refused on loading; an overwritten game is in its backup.
      QFile::remove(name);
      Interaction.ShowError(name + QStringLiteral(": ") + SystemError(error));
      Interaction.ShowMessage(Text(57) + QStringLiteral(" params"));
      return false;
  }
  return false;
}

void TForm_m::CaptureViewState() {
  std::array<std::string, 5> seatLabels;
  for (std::size_t i = 0; i < seatLabels.size() && i < SeatViews.size(); ++i) {
    seatLabels[i] = SeatViews[i].Label->Caption().toStdString();
  }
  ::CaptureViewState(ViewBlock, CardsOpen, seatLabels, LB_Man->Caption().toStdString());
}

void TForm_m::M_LoadClick() {
  if (!ReadSaveFile()) return;
  RestoreViewState();
  // A deal saved while a computer seat was to act (only a file from elsewhere holds
  // one) goes on at once, up to the human's turn or the end of the deal.
  if (Game->DealActive && Game->Current != Game->Human) RunComputerTurns();
}

bool TForm_m::ReadSaveFile() {
  SaveName = QString::fromUtf8(DefaultSaveName.data(), static_cast<qsizetype>(DefaultSaveName.size()));
  const TFileRequest request{Text(62) + QLatin1Char(' ') + Text(61), SaveFilter, SaveSuffix, false, LastChosenFile};
  if (const std::optional<QString> chosen = Interaction.ChooseFile(request)) {
    SaveName = *chosen;
    LastChosenFile = *chosen;
  }
  errno = 0;
  const LoadResult result = ::ReadSaveFile(PathOf(SaveName), *Game, ViewBlock);
  const int error = errno;
  if (result == LoadResult::Loaded) return true;
  if (result == LoadResult::CannotOpen) {
    Interaction.ShowMessage(Text(56) + QLatin1Char(' ') + SaveName);
  } else if (result == LoadResult::ReadFailed) {
    Interaction.ShowError(SaveName + QStringLiteral(": ") + SystemError(error));
    Interaction.ShowMessage(Text(64) + QLatin1Char(' ') + SaveName);
  } else {
    Interaction.ShowMessage(Text(70) + QLatin1Char(' ') + SaveName);
  }
  return false;
}

void TForm_m::RestoreViewState() {
  ClearTableLabels();
  BindSeats();
  LB_Man->SetCaption(QString::fromStdString(ViewBlock.Text(::ViewBlock::StatusText)));
  for (std::size_t i = 0; i < SeatViews.size() && i < 5; ++i) {
    SeatViews[i].Label->SetCaption(QString::fromStdString(ViewBlock.Text(static_cast<int>(i))));
  }
  CardsOpen = ViewBlock.CardsOpen();
  // The file keeps no pot, money or bet labels; show the loaded game's own values, and
  // never let Play use a bet from the game that was on the table before.
  const TGamerTarv& human = *Game->Human;
  LB_Kon->SetCaption(QString::number(Game->Pot));
  LB_ManMoney->SetCaption(Text(16) + QString::number(human.Money));
  if (human.InDeal) LB_Man_Tarv->SetCaption(Text(27) + QString::number(human.HandPoints));
  BetBox->SetCaption(QString::number(Game->GetBet()));
  Client->repaint();
}
