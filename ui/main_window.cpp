// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "texts/history_texts.h"
#include "texts/table_option_texts.h"
#include "ui/fonts.h"
#include "ui/network_play.h"
#include "ui/text_label.h"
#include "ui/timings.h"
#include "ui/window_background.h"
#include "ui/window_geometry.h"
#include "ui/window_placement.h"

TForm_m::TForm_m(TTarvProgram& program, const TBitmaps& bitmaps, TUserInteraction& interaction)
    : program_(program), interaction_(interaction), table_(&program.Table()) {
  CreateControls();
  Client = new TTableView(*this, program_.Table(), bitmaps);
  setCentralWidget(Client);
  connect(Client->NGameB, &QPushButton::clicked, this, &TForm_m::G_NewGame);
  connect(Client->B_BetMinus, &QPushButton::clicked, this, &TForm_m::BetMinusExecute);
  connect(Client->B_BetPlus, &QPushButton::clicked, this, &TForm_m::BetPlusExecute);
  connect(Client->PL, &QPushButton::clicked, this, &TForm_m::P_Play);
  connect(Client->UP, &QPushButton::clicked, this, &TForm_m::P_Drop);
  connect(Client->VS, &QPushButton::clicked, this, &TForm_m::P_OpenAll);
  // A click on the table lets a waiting computer seat act at once.
  connect(Client, &TTableView::Clicked, this, &TForm_m::SkipWait);
  connect(&Client->Motion(), &TTableMotion::Ended, this, &TForm_m::GoOnIfDue);
  Client->NGameB->setFocus();
  InstallHelp();
  MainMenu1.M_WatchComputers->setChecked(program_.Options().WatchComputers);
  MainMenu1.M_GrowTable->setChecked(program_.Options().GrowWithWindow);
  Client->SetGrowing(program_.Options().GrowWithWindow);
  MainMenu1.M_AnimateTable->setChecked(program_.Options().AnimateTable);
  Client->SetAnimated(program_.Options().AnimateTable);
  MainMenu1.M_Sounds->setChecked(program_.Options().Sounds);
  MainMenu1.M_ChancesHint->setChecked(program_.Options().ChancesHint);
  PlayersItem(program_.Options().ComputerPlayers)->setChecked(true);
  network_ = new TNetworkPlay(*this, program_, interaction_, LoadNetworkModule);
  // Continue the last game is offered only while there is one; a table is joined only
  // while none is hosted.
  const auto offerContinue = [this] {
    MainMenu1.M_Continue->setEnabled(table_ == &program_.Table() && program_.HasLastGame());
    MainMenu1.M_Join->setEnabled(!network_->Hosting());
  };
  offerContinue();
  connect(MainMenu1.Game1->menu(), &QMenu::aboutToShow, this, offerContinue);
  program_.SetView(this);
  connect(network_, &TNetworkPlay::TableShown, this, &TForm_m::ShowSeatTable);
  // Centred on the screen, or where the window was when the program last closed if that fits
  // a screen now; the table's least size follows the room the screen leaves it below the menus.
  KeepOnScreen(*this, TWindowPlace::CentredOnScreen, [this](QSize room) {
    const int menu = menuBar()->heightForWidth(room.width());
    Client->FitLeastSize(room - QSize(0, menu >= 0 ? menu : menuBar()->sizeHint().height()));
  });
  RestoreWindowGeometry(*this, program_.SavedWindowGeometry());
}

TForm_m::~TForm_m() { program_.SetView(nullptr); }

void TForm_m::CreateControls() {
  setObjectName(QStringLiteral("Form_m"));
  setProperty("helpContext", MainHelpContext);
  setFont(SansFont(10));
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
  connect(WatchTimer, &QTimer::timeout, this, &TForm_m::GoOnIfDue);
  // The space bar only skips a wait: it never presses the table's focused button, which
  // would decide for the player. The + and - keys change the stake at once, so that a
  // Play right after them pays the new one (a button's own key clicks it 100 ms later).
  const auto key = [this](Qt::Key key, void (TForm_m::*command)()) {
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, command);
  };
  key(Qt::Key_Space, &TForm_m::SkipWait);
  key(Qt::Key_Plus, &TForm_m::BetPlusExecute);
  key(Qt::Key_Minus, &TForm_m::BetMinusExecute);

  resize(TableWindowSize);
}

void TForm_m::ApplyLanguage(const TTextTable& texts) {
  const auto text = [&texts](TTextId id) { return QString::fromStdString(TextOf(texts, id)); };
  setWindowTitle(text(TTextId::CardGameTarv));
  Client->ApplyLanguage(texts);
  ApplyMenuTexts(MainMenu1, texts, TableOptionTextsFor(program_.Settings().Lang),
                 HistoryTextsFor(program_.Settings().Lang), NetworkTextsFor(program_.Settings().Lang),
                 {{Client->PL, text(TTextId::Play)},
                  {Client->UP, text(TTextId::Drop)},
                  {Client->VS, text(TTextId::Open)},
                  {Client->NGameB, text(TTextId::Deal)}});
  // The menu bar in its new captions may need another height: the window fits its screen again.
  PlaceAgain(*this);
}

void TForm_m::TableChanged(TTableChange change, int seat, const TTableMove& move) {
  if (change == TTableChange::Waiting) ShowWait(seat);
  Client->Show(change, seat, move);
}

bool TForm_m::StillShowing() const { return Client->Moving(); }

// The window asks at once, in a modal box, as the table always has.
void TForm_m::QuestionWaiting() {
  const std::optional<TTableQuestion> question = table_->Question();
  if (question) table_->Answer(interaction_.Ask(question->Text, question->Caption, question->Icon));
}

void TForm_m::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Where a scale leaves part of a pixel at the window's edge undrawn, the table's colour.
  SetWindowBackground(*this, TableGreen);
  // The first activation opens the options dialog; it runs once the window is on
  // screen, so the dialog stands over the table.
  if (!activated_ && !event->spontaneous()) {
    activated_ = true;
    QMetaObject::invokeMethod(this, &TForm_m::FormActivate, Qt::QueuedConnection);
  }
}

void TForm_m::FormActivate() { program_.Begin(); }

void TForm_m::M_StartNewGame() { program_.Table().StartNewGame(); }
void TForm_m::M_OptionsClick() { emit OptionsWanted(); }
void TForm_m::M_AboutClick() { emit AboutWanted(); }
void TForm_m::M_ShowStat() { emit StatisticWanted(); }
void TForm_m::M_WindowClose() { close(); }
void TForm_m::G_NewGame() { table_->Deal(); }
void TForm_m::P_Play() { table_->Play(); }
void TForm_m::P_Drop() { table_->Drop(); }
void TForm_m::P_OpenAll() { table_->Open(); }
void TForm_m::BetPlusExecute() { table_->RaiseStake(); }
void TForm_m::BetMinusExecute() { table_->LowerStake(); }
void TForm_m::M_SaveClick() { program_.Save(); }
void TForm_m::M_LoadClick() { program_.Load(); }
void TForm_m::M_ContinueClick() { program_.ContinueLastGame(); }
void TForm_m::M_HistoryClick() { emit HistoryWanted(); }

void TForm_m::M_InviteClick() { network_->Invite(); }
void TForm_m::M_JoinClick() { network_->Join(); }

void TForm_m::ShowSeatTable(TSeatTable* table) {
  SkipWait();
  table_->SetView(nullptr);
  table_ = table ? table : &program_.Table();
  table_->SetView(this);
  Client->SetTable(*table_);
  const bool own = !table;
  for (QAction* item : {MainMenu1.M_StartAgain, MainMenu1.Options1, MainMenu1.Options2, MainMenu1.M_Save,
                        MainMenu1.M_Load, MainMenu1.M_Continue, MainMenu1.M_Invite, MainMenu1.M_WatchComputers,
                        MainMenu1.M_ChancesHint, MainMenu1.M_ComputerPlayers}) {
    item->setEnabled(own);
  }
}

void TForm_m::closeEvent(QCloseEvent* event) { Fr_Close(event); }

void TForm_m::Fr_Close(QCloseEvent* event) {
  if (table_->DealRunning()) {
    const std::string question = program_.Text(TTextId::GameNotFinished) + ' ' + program_.Text(TTextId::Exit) + '?';
    if (!interaction_.Ask(question, program_.Text(TTextId::Attention), TQuestionIcon::Warning)) {
      event->ignore();
      return;
    }
  }
  event->accept();
  program_.KeepWindowGeometry(CurrentWindowGeometry(*this));
  program_.Close();
}

bool TForm_m::WaitingForComputer() const { return table_->PlayWaits(); }

// A watched computer seat waits on the timer; a seat that waits only for the table's
// move goes on when the move ends.
void TForm_m::ShowWait(int seat) {
  if (seat >= 0 && table_ == &program_.Table() && program_.Session().Watching()) {
    WatchTimer->start();
  } else {
    WatchTimer->stop();
  }
}

void TForm_m::SkipWait() {
  WatchTimer->stop();
  Client->FinishMotion();
  GoOnIfDue();
}

// Play goes on once nothing holds it: no move on the table and no watched pause.
void TForm_m::GoOnIfDue() {
  if (!table_->PlayWaits() || Client->Moving() || WatchTimer->isActive()) return;
  // A box or a dialog over the table holds the computer seats until it is closed.
  if (QApplication::activeModalWidget() != nullptr) {
    WatchTimer->start();
    return;
  }
  table_->EndWait();
}

void TForm_m::M_WatchComputersClick() {
  const bool on = MainMenu1.M_WatchComputers->isChecked();
  program_.SetWatching(on);
  // Turned off during a wait: the round goes on at once, as in the classic game.
  if (!on) {
    WatchTimer->stop();
    GoOnIfDue();
  }
}

void TForm_m::M_AnimateTableClick() {
  const bool on = MainMenu1.M_AnimateTable->isChecked();
  Client->SetAnimated(on);
  program_.SetAnimateTable(on);
}

void TForm_m::M_SoundsClick() {
  program_.SetSounds(MainMenu1.M_Sounds->isChecked());
  network_->SoundsChanged();
}
QAction* TForm_m::PlayersItem(TPlayerKind kind) const {
  switch (kind) {
    case TPlayerKind::Easy:
      return MainMenu1.M_PlayersEasy;
    case TPlayerKind::Strong:
      return MainMenu1.M_PlayersStrong;
    default:
      return MainMenu1.M_PlayersClassic;
  }
}

void TForm_m::M_ChancesHintClick() { program_.SetChancesHint(MainMenu1.M_ChancesHint->isChecked()); }
void TForm_m::M_PlayersEasyClick() { program_.SetComputerPlayers(TPlayerKind::Easy); }
void TForm_m::M_PlayersClassicClick() { program_.SetComputerPlayers(TPlayerKind::Classic); }
void TForm_m::M_PlayersStrongClick() { program_.SetComputerPlayers(TPlayerKind::Strong); }

void TForm_m::M_GrowTableClick() {
  const bool on = MainMenu1.M_GrowTable->isChecked();
  Client->SetGrowing(on);
  program_.SetGrowWithWindow(on);
}
