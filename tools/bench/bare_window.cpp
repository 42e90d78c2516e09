// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of startup_bench.sh: a Qt Widgets program of the game's shape and
// nothing else. A main window of the table's size (703 x 530) with a menu bar of one
// menu and, once it is shown, a modal dialog of the options dialog's size (478 x 375)
// with an OK button. Like the game's windows, both show text, so the font set-up that
// every real program pays is paid here too.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.resize(703, 530);
  window.menuBar()->addMenu(QStringLiteral("Game"));
  QDialog dialog(&window);
  dialog.setFixedSize(478, 375);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->move(200, 330);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  window.show();
  QTimer::singleShot(0, &dialog, &QDialog::exec);
  return application.exec();
}
