// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_user_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/text_label.h"

namespace {
QString Shown(const std::string& text) { return DisplayText(QString::fromStdString(text)); }
}  // namespace

void TQtUserInteraction::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), Shown(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

bool TQtUserInteraction::Ask(const std::string& text, const std::string& caption, TQuestionIcon icon) {
  QMessageBox box(icon == TQuestionIcon::Warning ? QMessageBox::Warning : QMessageBox::Question,
                  QString::fromStdString(caption), Shown(text), QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void TQtUserInteraction::ShowError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), Shown(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

std::optional<std::string> TQtUserInteraction::ChooseFile(const TFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title),
                     QString::fromStdString(request.StartPath), QString::fromStdString(request.Filter));
  dialog.setAcceptMode(request.ForSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.ForSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QString::fromStdString(request.DefaultSuffix));
  // Saving asks its own overwrite question, with the backup that goes with it.
  if (request.ForSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

void TQtUserInteraction::ShowHelp(int context) {
  if (helpHandler_) helpHandler_(context);
}
