#include "ui/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "engine/Tgamer.h"
#include "settings/game_settings.h"
#include "settings/options_dialog.h"
#include "settings/settings_file.h"
#include "ui/apply_language.h"
#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/program_windows.h"
#include "ui/text_label.h"
#include "ui/user_interaction.h"

namespace {
constexpr QColor Yellow{255, 255, 0};

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& place, const QFont& font) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setFont(font);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  return button;
}
}  // namespace

TForm_m::TForm_m(GameSettings& settings, TRunContext& run, TUserInteraction& interaction)
    : Settings(settings), Run(run), Interaction(interaction) {
  CreateControls();
  // LangTexts starts with 80 empty entries.
  InstallHelp();
  SettingsFile = std::make_unique<TIniFile>(SettingsPath(QDir::currentPath().toStdString()));
  ReadSettingsFile(*SettingsFile, Settings);
  SelectLanguage(Settings.Lang, LangTexts, DefaultNames);
  if (DefaultNames) Settings.SetNames(*DefaultNames);
  // Names stored in the file replace the language's defaults; missing ones keep them.
  ReadSettingsFile(*SettingsFile, Settings);
  Run.Random.Seed(static_cast<uint64_t>(Run.Clock.NowSeconds()));
  Game = std::make_unique<TCardGameTarv>(Settings, Run);
  CreateSeatViews();
  Bitmaps = std::make_unique<TBitmaps>();
}

TForm_m::~TForm_m() {
  SettingsFile.reset();
  Game.reset();
  for (VisGamer& record : SeatViews) delete record.Label;
  SeatViews.clear();
  Bitmaps.reset();
}

void TForm_m::CreateControls() {
  setObjectName(QStringLiteral("Form_m"));
  setProperty("helpContext", MainHelpContext);
  setFont(SansFont(10));
  Client = new TTableArea(*this);
  setCentralWidget(Client);

  LB_Kon = TTextLabel::Create(Client, "LB_Kon", {278, 204}, SansFont(15, true));
  LB_Kon->SetFontColour(Yellow);
  LB_Man = TTextLabel::Create(Client, "LB_Man", {411, 400}, SansFont(15, true));
  LB_Man_Tarv = TTextLabel::Create(Client, "LB_Man_Tarv", {296, 447}, SansFont(11, true));
  NGameB = MakeButton(Client, "NGameB", {429, 441, 94, 25}, SansFont(13));
  connect(NGameB, &QPushButton::clicked, this, &TForm_m::G_NewGame);

  Panel1 = new QFrame(Client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setGeometry(24, 374, 249, 97);
  Panel1->setAutoFillBackground(true);
  LB_Bet = TTextLabel::Create(Panel1, "LB_Bet", {11, 11}, SansFont(13, true));
  B_BetMinus = MakeButton(Panel1, "B_BetMinus", {8, 36, 26, 24}, SansFont(16, true));
  B_BetMinus->setText(QStringLiteral("-"));
  // The bet buttons have no letter for a mnemonic; their own keys stand in for one.
  B_BetMinus->setShortcut(Qt::Key_Minus);
  connect(B_BetMinus, &QPushButton::clicked, this, &TForm_m::BetMinusExecute);
  BetBox = TTextLabel::Create(Panel1, "BetBox", {37, 40}, SansFont(15, true));
  BetBox->SetFontColour(Qt::black);
  BetBox->SetCaption(QStringLiteral("1"));
  B_BetPlus = MakeButton(Panel1, "B_BetPlus", {56, 36, 26, 24}, SansFont(16, true));
  B_BetPlus->setText(QStringLiteral("+"));
  B_BetPlus->setShortcut(Qt::Key_Plus);
  connect(B_BetPlus, &QPushButton::clicked, this, &TForm_m::BetPlusExecute);
  LB_ManMoney = TTextLabel::Create(Panel1, "LB_ManMoney", {113, 30}, SansFont(15, true));
  LB_ManMoney->SetFontColour(Qt::black);
  PL = MakeButton(Panel1, "PL", {8, 64, 73, 25}, SansFont(13));
  connect(PL, &QPushButton::clicked, this, &TForm_m::P_Play);
  UP = MakeButton(Panel1, "UP", {88, 64, 73, 25}, SansFont(13));
  connect(UP, &QPushButton::clicked, this, &TForm_m::P_Drop);
  VS = MakeButton(Panel1, "VS", {168, 64, 73, 25}, SansFont(13));
  connect(VS, &QPushButton::clicked, this, &TForm_m::P_OpenAll);

  BuildMainMenu(*this, MainMenu1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TForm_m::Timer1Timer);
  Timer1->start();

  resize(703, 530);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  NGameB->setFocus();
}

QString TForm_m::Text(int index) const { return QString::fromStdString(LangTexts.at(static_cast<std::size_t>(index))); }

QString TForm_m::Addressed(const QString& text) const {
  return QString::fromStdString(Settings.Names[0]) + QLatin1Char(' ') + text;
}

void TForm_m::ApplyLanguage(const TextTable& texts) {
  const auto text = [&texts](int index) { return QString::fromStdString(texts.at(static_cast<std::size_t>(index))); };
  setWindowTitle(text(46));
  LB_Bet->SetCaption(text(14));
  LB_ManMoney->SetCaption(text(16));
  LB_Man->SetCaption(QString());
  LB_Kon->SetSpokenPrefix(text(13));
  ApplyMenuTexts(MainMenu1, texts, {{PL, text(6)}, {UP, text(7)}, {VS, text(8)}, {NGameB, text(9)}});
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
  if (Game) Game->DealActive = false;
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
  if (Game && Game->DealActive) {
    const QString question = Text(37) + QLatin1Char(' ') + Text(40) + QLatin1Char('?');
    if (!Interaction.Ask(question, Text(38), TQuestionIcon::Warning)) {
      event->ignore();
      return;
    }
  }
  event->accept();
}
