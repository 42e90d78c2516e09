#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <stdexcept>

#include "engine/table_session.h"
#include "settings/game_settings.h"
#include "settings/settings_file.h"
#include "ui/apply_language.h"
#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/program_windows.h"
#include "ui/table_view.h"
#include "ui/text_label.h"
#include "ui/timings.h"
#include "ui/user_interaction.h"
#include "ui/window_placement.h"

TForm_m::TForm_m(GameSettings& settings, TRunContext& run, TUserInteraction& interaction)
    : settings_(settings), run_(run), interaction_(interaction) {
  CreateControls();
  // LangTexts starts with 80 empty entries.
  InstallHelp();
  settingsFile_ = std::make_unique<TIniFile>(SettingsPath(QDir::currentPath().toStdString()));
  LoadStartupSettings(*settingsFile_, settings_, langTexts_, defaultNames_);
  tableOptions_ = ReadTableOptions(*settingsFile_);
  run_.Random.Seed(static_cast<uint64_t>(run_.Clock.NowSeconds()));
  TTableObserver& observer = *this;
  session_ = std::make_unique<TTableSession>(settings_, run_, observer);
  Client->CreateSeatViews();
  bitmaps_ = std::make_unique<TBitmaps>();
  ApplyTableOptions();
}

TForm_m::~TForm_m() {
  settingsFile_.reset();
  session_.reset();
  // The seat labels go with the table view, a child of this window.
  bitmaps_.reset();
}

void TForm_m::CreateControls() {
  setObjectName(QStringLiteral("Form_m"));
  setProperty("helpContext", MainHelpContext);
  setFont(SansFont(10));
  const TTableSource& source = *this;
  Client = new TTableView(*this, source);
  setCentralWidget(Client);
  connect(Client->NGameB, &QPushButton::clicked, this, &TForm_m::G_NewGame);
  connect(Client->B_BetMinus, &QPushButton::clicked, this, &TForm_m::BetMinusExecute);
  connect(Client->B_BetPlus, &QPushButton::clicked, this, &TForm_m::BetPlusExecute);
  connect(Client->PL, &QPushButton::clicked, this, &TForm_m::P_Play);
  connect(Client->UP, &QPushButton::clicked, this, &TForm_m::P_Drop);
  connect(Client->VS, &QPushButton::clicked, this, &TForm_m::P_OpenAll);
  // A click on the table lets a waiting computer seat act at once.
  connect(Client, &TTableView::Clicked, this, &TForm_m::SkipWait);

  BuildMainMenu(*this, MainMenu1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TForm_m::Timer1Timer);
  Timer1->start();

  WatchTimer = new QTimer(this);
  WatchTimer->setObjectName(QStringLiteral("WatchTimer"));
  WatchTimer->setSingleShot(true);
  WatchTimer->setInterval(WatchPause);
  connect(WatchTimer, &QTimer::timeout, this, &TForm_m::SkipWait);
  // Only while a computer seat waits: otherwise the space bar presses the focused button.
  SkipKey = new QShortcut(QKeySequence(Qt::Key_Space), this);
  SkipKey->setEnabled(false);
  connect(SkipKey, &QShortcut::activated, this, &TForm_m::SkipWait);

  resize(TableWindowSize);
  KeepOnScreen(*this, TWindowPlace::CentredOnScreen);
  Client->NGameB->setFocus();
}

QString TForm_m::Text(TextId id) const { return QString::fromStdString(TextOf(langTexts_, id)); }

QString TForm_m::Addressed(const QString& text) const {
  return QString::fromStdString(settings_.Names[0]) + QLatin1Char(' ') + text;
}

void TForm_m::SelectTexts(uint16_t language) { SelectLanguage(language, langTexts_, defaultNames_); }

void TForm_m::ApplyLanguage(const TextTable& texts) {
  const auto text = [&texts](TextId id) { return QString::fromStdString(TextOf(texts, id)); };
  setWindowTitle(text(TextId::CardGameTarv));
  Client->LB_Bet->SetCaption(text(TextId::Bet));
  Client->LB_ManMoney->SetCaption(text(TextId::Money));
  Client->LB_Man->SetCaption(QString());
  Client->LB_Kon->SetSpokenPrefix(text(TextId::Kon));
  ApplyMenuTexts(MainMenu1, texts, TableOptionTextsFor(settings_.Lang),
                 {{Client->PL, text(TextId::Play)},
                  {Client->UP, text(TextId::Drop)},
                  {Client->VS, text(TextId::Open)},
                  {Client->NGameB, text(TextId::Deal)}});
}

bool TForm_m::ApplyOptions(const GameSettings& options, bool switchLanguage) {
  settings_ = options;
  if (switchLanguage) {
    SelectTexts(settings_.Lang);
    if (windows_) ::ApplyLanguage(*windows_, this, true);
  }
  try {
    WriteSettingsFile(*settingsFile_, settings_);
  } catch (const std::runtime_error& error) {
    interaction_.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
  Client->ClearTableLabels();
  session_->NewGame();
  Client->BindSeats();
  Client->update();
  return true;
}

void TForm_m::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first activation opens the options dialog; it runs once the window is on
  // screen, so the dialog stands over the table.
  if (!activated_ && !event->spontaneous()) {
    activated_ = true;
    QMetaObject::invokeMethod(this, &TForm_m::FormActivate, Qt::QueuedConnection);
  }
}

void TForm_m::FormActivate() {
  if (windows_) ::ApplyLanguage(*windows_, this, true);
  M_StartNewGame();
}

void TForm_m::M_StartNewGame() {
  session_->StopDeal();
  EndWait();
  M_OptionsClick();
}

void TForm_m::M_OptionsClick() {
  if (windows_) windows_->Form4.exec();
}

void TForm_m::M_AboutClick() {
  if (windows_) windows_->AboutBox.exec();
}

void TForm_m::M_WindowClose() { close(); }

void TForm_m::closeEvent(QCloseEvent* event) { Fr_Close(event); }

void TForm_m::Fr_Close(QCloseEvent* event) {
  if (session_->Game().DealActive) {
    const QString question =
        Text(TextId::GameNotFinished) + QLatin1Char(' ') + Text(TextId::Exit) + QLatin1Char('?');
    if (!interaction_.Ask(question, Text(TextId::Attention), TQuestionIcon::Warning)) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

bool TForm_m::WaitingForComputer() const { return WatchTimer->isActive(); }

void TForm_m::ComputerTurnWaiting() {
  WatchTimer->start();
  SkipKey->setEnabled(true);
  Client->MarkWaitingSeat(session_->Game().Current);
}

void TForm_m::SkipWait() {
  if (!SkipKey->isEnabled()) return;
  // A box or a dialog over the table holds the computer seats until it is closed.
  if (QApplication::activeModalWidget() != nullptr) {
    WatchTimer->start();
    return;
  }
  EndWait();
  session_->ResumeComputerTurns();
}

void TForm_m::EndWait() {
  WatchTimer->stop();
  SkipKey->setEnabled(false);
  Client->MarkWaitingSeat(nullptr);
}

void TForm_m::M_WatchComputersClick() {
  tableOptions_.WatchComputers = MainMenu1.M_WatchComputers->isChecked();
  session_->SetWatching(tableOptions_.WatchComputers);
  StoreTableOptions();
  // Turned off during a wait: the round goes on at once, as in the classic game.
  if (!tableOptions_.WatchComputers) SkipWait();
}

void TForm_m::M_GrowTableClick() {
  tableOptions_.GrowWithWindow = MainMenu1.M_GrowTable->isChecked();
  Client->SetGrowing(tableOptions_.GrowWithWindow);
  StoreTableOptions();
}

void TForm_m::ApplyTableOptions() {
  MainMenu1.M_WatchComputers->setChecked(tableOptions_.WatchComputers);
  MainMenu1.M_GrowTable->setChecked(tableOptions_.GrowWithWindow);
  session_->SetWatching(tableOptions_.WatchComputers);
  Client->SetGrowing(tableOptions_.GrowWithWindow);
}

// A failed write is told; the choice still holds for this run.
void TForm_m::StoreTableOptions() {
  try {
    WriteTableOptions(*settingsFile_, tableOptions_);
  } catch (const std::runtime_error& error) {
    interaction_.ShowError(QString::fromUtf8(error.what()));
  }
}
