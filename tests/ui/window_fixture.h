// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "engine/Tgamer.h"
#include "engine/table_session.h"
#include "game/tarv_program.h"
#include "settings/game_settings.h"
#include "tests/ui/scripted_interaction.h"
#include "ui/program_windows.h"
#include "ui/table_view.h"

// One run of the program in a fresh current directory, optionally with a settings file,
// answering its message boxes from a script. The clock is fixed, so runs repeat.
class TTestProgram {
 public:
  explicit TTestProgram(const QByteArray& settingsFile = {}) {
    previousDirectory_ = QDir::currentPath();
    QDir::setCurrent(directory_.path());
    if (!settingsFile.isNull()) {
      QFile file(directory_.filePath(QStringLiteral("Tarv.ini")));
      if (file.open(QIODevice::WriteOnly)) file.write(settingsFile);
    }
    Tarv = std::make_unique<TTarvProgram>(QDir::currentPath().toStdString(), Run, Interaction);
    Windows = std::make_unique<TProgramWindows>(*Tarv, Interaction);
  }
  ~TTestProgram() {
    Windows.reset();
    Tarv.reset();
    QDir::setCurrent(previousDirectory_);
  }
  TTestProgram(const TTestProgram&) = delete;
  TTestProgram& operator=(const TTestProgram&) = delete;

  TForm_m& Main() { return Windows->Form_m; }
  TTarvProgram& Program() { return *Tarv; }
  const GameSettings& Settings() const { return Tarv->Settings(); }
  // Tests put the table into states that play would take long to reach; the program
  // itself changes the game only through its commands.
  TTableSession& Session() { return const_cast<TTableSession&>(Tarv->Session()); }
  // Applies options as the options dialog's OK does, the language's names with a new one.
  void ApplyOptions(const std::function<void(GameSettings&)>& change) {
    GameSettings options = Settings();
    change(options);
    const bool switchLanguage = options.Lang != Settings().Lang;
    if (switchLanguage) options.SetNames(DefaultNamesOf(options.Lang));
    Tarv->ApplyOptions(options, switchLanguage);
  }

  // Runs action on the next modal dialog once it is up and active; call it before the
  // code that opens the dialog. A dialog that never opens leaves nothing behind.
  void OnNextModal(std::function<void(QDialog*)> action) {
    auto* timer = new QTimer(&watchers_);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog && dialog->isVisible() && QApplication::activeWindow() == dialog) {
        timer->stop();
        timer->deleteLater();
        action(dialog);
      }
    });
    timer->start();
  }

  TForm4& Options() { return Windows->Form4; }
  QString Directory() const { return directory_.path(); }

  TRandom Random{1};
  TSteppingClock Clock{1'000'000};
  TRunContext Run{Random, Clock};
  TScriptedInteraction Interaction;
  std::unique_ptr<TTarvProgram> Tarv;
  std::unique_ptr<TProgramWindows> Windows;

 private:
  QTemporaryDir directory_;
  QString previousDirectory_;
  QObject watchers_;
};

// Resizes the main window so that the table gets the given size.
inline void SetClientSize(TForm_m& form, QSize size) {
  form.resize(form.size() + (size - form.Table().size()));
  QTRY_COMPARE(form.Table().size(), size);
}

// Every opaque pixel of the picture (sampled, more densely in a small one) appears at
// topLeft in the shot.
inline bool Shows(const QImage& shot, QPoint topLeft, const QImage& picture) {
  int compared = 0;
  const int step = picture.width() < 48 ? 1 : 3;
  for (int y = 0; y < picture.height(); y += step) {
    for (int x = 0; x < picture.width(); x += step) {
      const QColor want = picture.pixelColor(x, y);
      if (want.alpha() != 255) continue;
      const QColor got = shot.pixelColor(topLeft + QPoint(x, y));
      if (std::abs(got.red() - want.red()) > 2 || std::abs(got.green() - want.green()) > 2 ||
          std::abs(got.blue() - want.blue()) > 2) {
        return false;
      }
      ++compared;
    }
  }
  return compared > 20;
}

// A caption as the user reads it: mnemonic marks gone, "&&" shown as "&".
inline QString WithoutMnemonic(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

// What the Yes button of a question reads in Qt's current language.
inline QString YesButtonText() {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  return WithoutMnemonic(box.button(QMessageBox::Yes)->text());
}

// Shows the main window the way the program does and cancels the dialog that every run
// begins with; *opened receives that dialog.
inline void ShowMainWindow(TTestProgram& program, QDialog** opened = nullptr) {
  auto seen = std::make_shared<QDialog*>(nullptr);
  program.OnNextModal([seen](QDialog* dialog) {
    *seen = dialog;
    dialog->reject();
  });
  program.Main().show();
  QTRY_VERIFY(*seen != nullptr);
  QTRY_VERIFY(!(*seen)->isVisible());
  program.Main().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&program.Main()));
  if (opened) *opened = *seen;
}
