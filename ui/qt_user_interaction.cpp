#include "ui/qt_user_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/text_label.h"

void TQtUserInteraction::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), DisplayText(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

bool TQtUserInteraction::Ask(const QString& text, const QString& caption, TQuestionIcon icon) {
  QMessageBox box(icon == TQuestionIcon::Warning ? QMessageBox::Warning : QMessageBox::Question, caption,
                  DisplayText(text), QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void TQtUserInteraction::ShowError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), DisplayText(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

std::optional<QString> TQtUserInteraction::ChooseFile(const TFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.Title, request.StartPath, request.Filter);
  dialog.setAcceptMode(request.ForSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.ForSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(request.DefaultSuffix);
  // Saving asks its own overwrite question, with the backup that goes with it.
  if (request.ForSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

void TQtUserInteraction::ShowHelp(int context) {
  if (helpHandler_) helpHandler_(context);
}
