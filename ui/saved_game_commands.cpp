// Save game and Load game: the file dialog, the overwrite question and the backup, the
// messages of a failed write or read, and the table restored after a load. The file format
// and the safe replacement of a file live in settings/.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "engine/Tgamer.h"
#include "settings/file_replacement.h"
#include "texts/save_texts.h"
#include "ui/main_window.h"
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

// The file chosen last, or "tarv.sav" in the current directory before any.
QString TForm_m::DialogStartPath() const { return LastChosenFile.isEmpty() ? FromUtf8(DefaultSaveName) : LastChosenFile; }

void TForm_m::M_SaveClick() {
  const TFileRequest request{Text(63) + QLatin1Char(' ') + Text(61), SaveFilter, SaveSuffix, true, DialogStartPath()};
  const std::optional<QString> chosen = Interaction.ChooseFile(request);
  if (!chosen) return;  // Cancel saves nothing
  SaveName = *chosen;
  LastChosenFile = *chosen;
  // A folder of that name is left alone; creating the file then fails with its message.
  if (const QFileInfo existing(SaveName); existing.exists() && !existing.isDir()) {
    const QString question = Text(58) + QLatin1Char(' ') + SaveName + QLatin1Char('\r') + Text(63) + QLatin1Char('?');
    if (!Interaction.Ask(question, Text(38), TQuestionIcon::Warning)) return;
  }
  WriteSaveFile(SaveName);
}

// The old game keeps its name until the new one is whole on disk beside it; only then is
// its backup made, and a backup that cannot be made is asked about before anything is
// overwritten. When the save fails, the message says where the old game still is.
bool TForm_m::WriteSaveFile(const QString& name) {
  CaptureViewState();
  const SaveTexts& texts = SaveTextsFor(Settings.Lang);
  const bool oldGame = QFileInfo(name).isFile();
  const auto keepBackup = [&] {
    const QString backup = BackupNameFor(name);
    // Rewriting the backup itself: there is no older copy to keep apart from it.
    if (!oldGame || QFileInfo(backup).absoluteFilePath() == QFileInfo(name).absoluteFilePath()) return true;
    if (KeepBackup(PathOf(name).string(), PathOf(backup).string())) return true;
    const QString question = FromUtf8(texts.CannotBackUp) + QLatin1Char(' ') + backup + QLatin1Char('\r') +
                             FromUtf8(texts.SaveWithoutBackup);
    return Interaction.Ask(question, Text(38), TQuestionIcon::Warning);
  };
  errno = 0;
  const SaveWriteResult result = ::WriteSaveFile(PathOf(name), *Game, ViewBlock, keepBackup);
  const int error = errno;
  const QString oldGameIn =
      oldGame ? QLatin1Char('\r') + FromUtf8(texts.OldGameIn) + QLatin1Char(' ') + SaveName : QString();
  switch (result) {
    case SaveWriteResult::Written:
      return true;
    case SaveWriteResult::Stopped:
      return false;
    case SaveWriteResult::CannotCreate:
      Interaction.ShowMessage(Text(56) + QLatin1Char(' ') + SaveName + oldGameIn);
      return false;
    case SaveWriteResult::WriteFailed:
      Interaction.ShowError(name + QStringLiteral(": ") + SystemError(error));
      Interaction.ShowMessage(Text(57) + QStringLiteral(" params") + oldGameIn);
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
  const TFileRequest request{Text(62) + QLatin1Char(' ') + Text(61), SaveFilter, SaveSuffix, false, DialogStartPath()};
  const std::optional<QString> chosen = Interaction.ChooseFile(request);
  if (!chosen) return false;  // Cancel loads nothing and says nothing
  SaveName = *chosen;
  LastChosenFile = *chosen;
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
