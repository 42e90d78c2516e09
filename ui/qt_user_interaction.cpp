// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_user_interaction.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "settings/user_data_folder.h"
#include "ui/text_label.h"
#include "ui/window_placement.h"

namespace {
// The texts hold names and file names that a player or a file chose: shown as they are,
// never as markup (an image named in one would be loaded, a FIFO read for ever).
int Box(QMessageBox::Icon icon, const QString& caption, const std::string& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, QString(), buttons, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setText(DisplayText(QString::fromStdString(text)));
  if (buttons.testFlag(QMessageBox::Yes)) box.setDefaultButton(QMessageBox::Yes);
  return box.exec();
}

// File names are bytes, and Qt's text cannot hold every byte: a name that is not UTF-8
// comes back from the dialog spelt with U+FFFD. A file chosen in the game's own folder
// takes that folder's bytes.
std::string ChosenFileName(const QString& chosen) {
  const std::string here = CurrentFolder();
  const QFileInfo file(chosen);
  if (file.absolutePath() == QFile::decodeName(QByteArray::fromStdString(here)))
    return here + '/' + QFile::encodeName(file.fileName()).toStdString();
  return QFile::encodeName(chosen).toStdString();
}
}  // namespace

void TQtUserInteraction::ShowMessage(const std::string& text) {
  Box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
}

bool TQtUserInteraction::Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) {
  return Box(icon == TQuestionIcon::Warning ? QMessageBox::Warning : QMessageBox::Question,
             QString::fromStdString(caption), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TQtUserInteraction::ShowError(const std::string& text) {
  Box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
}

std::optional<std::string> TQtUserInteraction::ChooseFile(const TFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title),
                     QFile::decodeName(QByteArray::fromStdString(request.StartPath)),
                     QString::fromStdString(request.Filter));
  dialog.setAcceptMode(request.ForSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.ForSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QString::fromStdString(request.DefaultSuffix));
  // Saving asks its own overwrite question, with the backup that goes with it.
  if (request.ForSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Over the window it belongs to, made smaller where the screen is.
  KeepOnScreen(dialog, TWindowPlace::CentredOnParent);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ChosenFileName(dialog.selectedFiles().constFirst());
}

void TQtUserInteraction::ShowHelp(int context) {
  if (helpHandler_) helpHandler_(context);
}
