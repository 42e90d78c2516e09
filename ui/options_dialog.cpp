#include "ui/options_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <stdexcept>

#include "engine/table_session.h"
#include "settings/game_settings.h"
#include "settings/settings_limits.h"
#include "texts/options_texts.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/mnemonics.h"
#include "ui/text_label.h"
#include "ui/user_interaction.h"
#include "ui/window_placement.h"

namespace {
constexpr int GridRows = 6;
constexpr int GridRowHeight = 28;

QComboBox* MakeBox(QWidget* parent, const char* name, const QRect& place, const QStringList& items, int maxLength) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  box->setEditable(maxLength > 0);
  box->addItems(items);
  if (maxLength > 0) {
    box->lineEdit()->setMaxLength(maxLength);
    // What the user types stays as typed: no completion, no new list items.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& place, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

// A text that is not a whole number counts as 0.
int32_t Number(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? value : 0;
}

QString Decimal(int32_t value) { return QString::number(value); }

// The range as the captions and messages write it: "(5 - 1000)" or "(1-10)".
QString Range(TSettingLimit limit, const QString& dash) { return QLatin1Char('(') + Decimal(limit.Low) + dash + Decimal(limit.High) + QLatin1Char(')'); }
}  // namespace

TForm4::TForm4(TForm_m& mainWindow) : QDialog(&mainWindow), main_(mainWindow) {
  CreateControls();
  LangChanged = false;
  B_Apply->setEnabled(false);
  LoadFromSettings();
}

void TForm4::CreateControls() {
  setObjectName(QStringLiteral("Form4"));
  setProperty("helpContext", OptionsHelpContext);
  setFixedSize(478, 375);
  KeepOnScreen(*this, TWindowPlace::CentredOnParent);
  setFont(SansFont(11));

  l = new QGroupBox(this);
  l->setObjectName(QStringLiteral("l"));
  l->setGeometry(235, 19, 227, 190);
  l->setFont(FixedFont(13));
  const QFont labelFont = SansFont(13, true);
  LBNmPl = TTextLabel::Create(l, "LBNmPl", {14, 26}, labelFont);
  BoxNmPl = MakeBox(l, "BoxNmPl", {152, 20, 57, 24}, {"2", "3", "4", "5"}, 0);
  LB_Mon = TTextLabel::Create(l, "LB_Mon", {14, 70}, labelFont);
  BoxMon = MakeBox(l, "BoxMon", {152, 66, 57, 24}, {"5", "10", "25", "50", "100", "200", "500", "750", "1000"}, 4);
  LBMinBet = TTextLabel::Create(l, "LBMinBet", {14, 115}, labelFont);
  BoxMinBet = MakeBox(l, "BoxMinBet", {152, 112, 57, 24}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 2);
  LBMaxBet = TTextLabel::Create(l, "LBMaxBet", {14, 159}, labelFont);
  BoxMaxBet = MakeBox(l, "BoxMaxBet", {152, 155, 57, 24},
                      {"5", "6", "7", "8", "9", "10", "12", "15", "20", "25", "30", "40", "50", "75", "100"}, 3);

  LB_Lng = TTextLabel::Create(this, "LB_Lng", {250, 243}, FixedFont(13));
  BoxLng = MakeBox(this, "BoxLng", {348, 240, 114, 28}, {"English", "Russian"}, 0);
  BoxLng->setFont(FixedFont(13));

  StringGridGamers = new QTableWidget(GridRows, 2, this);
  StringGridGamers->setObjectName(QStringLiteral("StringGridGamers"));
  StringGridGamers->setGeometry(15, 28, 194, 177);
  // Hidden before the font is set, or they would measure their sections in its bold.
  StringGridGamers->horizontalHeader()->hide();
  StringGridGamers->verticalHeader()->hide();
  StringGridGamers->setFont(FixedFont(15));
  StringGridGamers->setColumnWidth(0, 88);
  StringGridGamers->setColumnWidth(1, 106);
  StringGridGamers->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < GridRows; ++row) StringGridGamers->setRowHeight(row, GridRowHeight);
  StringGridGamers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGridGamers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGridGamers->setSelectionMode(QAbstractItemView::NoSelection);
  StringGridGamers->setFocusPolicy(Qt::NoFocus);
  StringGridGamers->setTabKeyNavigation(false);
  // The first row and column are fixed headers; the five name cells keep an editor open.
  const QBrush fixedBrush = palette().brush(QPalette::Button);
  for (int row = 0; row < GridRows; ++row) {
    for (int column = 0; column < 2; ++column) {
      auto* item = new QTableWidgetItem();
      if (row == 0 || column == 0) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(fixedBrush);
      }
      StringGridGamers->setItem(row, column, item);
    }
    if (row > 0) {
      auto* editor = new QLineEdit(StringGridGamers);
      editor->setObjectName(QStringLiteral("Name%1").arg(row));
      editor->setFrame(false);
      StringGridGamers->setCellWidget(row, 1, editor);
    }
  }

  B_OK = MakeButton(this, "B_OK", {111, 329, 75, 25}, QStringLiteral("OK"));
  B_OK->setDefault(true);
  Button2 = MakeButton(this, "Button2", {191, 329, 76, 25}, QStringLiteral("Cancel"));
  B_Apply = MakeButton(this, "B_Apply", {279, 329, 75, 25}, QStringLiteral("Apply"));
  // A label's Alt key takes the user to its box.
  LBNmPl->setBuddy(BoxNmPl);
  LB_Mon->setBuddy(BoxMon);
  LBMinBet->setBuddy(BoxMinBet);
  LBMaxBet->setBuddy(BoxMaxBet);
  LB_Lng->setBuddy(BoxLng);

  connect(B_OK, &QPushButton::clicked, this, &TForm4::B_OKClick);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(B_Apply, &QPushButton::clicked, this, &TForm4::B_ApplyClick);
  // Only the user's own changes count: filling the boxes from code does not. A choice
  // box changes when another item is chosen; a typed box on every edit or pick.
  for (QComboBox* box : {BoxMinBet, BoxMon, BoxMaxBet}) {
    connect(box, &QComboBox::activated, this, [this, box] { BoxChange(box); });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box] { BoxChange(box); });
  }
  for (QComboBox* box : {BoxNmPl, BoxLng}) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { BoxChange(box); });
  }
  SetTabOrder();
}

void TForm4::SetTabOrder() {
  QList<QWidget*> order{B_OK, Button2, B_Apply};
  for (int row = 1; row < GridRows; ++row) order.append(NameEditor(row));
  order.append({BoxMinBet, BoxMon, BoxNmPl, BoxMaxBet, BoxLng});
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

QLineEdit* TForm4::NameEditor(int row) const {
  return qobject_cast<QLineEdit*>(StringGridGamers->cellWidget(row, 1));
}

QString TForm4::CellText(int column, int row) const {
  if (QLineEdit* editor = column == 1 ? NameEditor(row) : nullptr) return editor->text();
  const QTableWidgetItem* item = StringGridGamers->item(row, column);
  return item ? item->text() : QString();
}

void TForm4::SetCellText(int column, int row, const QString& text) {
  if (QLineEdit* editor = column == 1 ? NameEditor(row) : nullptr) {
    editor->setText(text);
    editor->setCursorPosition(0);
  } else if (QTableWidgetItem* item = StringGridGamers->item(row, column)) {
    item->setText(text);
  }
}

void TForm4::LoadFromSettings() {
  const GameSettings& settings = main_.Settings();
  BoxMaxBet->setEditText(Decimal(settings.MaxBet));
  BoxMinBet->setEditText(Decimal(settings.MinBet));
  BoxMon->setEditText(Decimal(settings.StartMoney));
  const QSignalBlocker quietPlayers(BoxNmPl);
  const QSignalBlocker quietLanguage(BoxLng);
  BoxNmPl->setCurrentIndex(settings.Players - 2);
  BoxLng->setCurrentIndex(settings.Lang);
  for (int row = 1; row < GridRows; ++row) {
    SetCellText(1, row, QString::fromStdString(settings.Names[static_cast<std::size_t>(row - 1)]));
  }
}

void TForm4::ApplyLanguage(const TextTable& texts) {
  const auto text = [&texts](TextId id) { return QString::fromStdString(TextOf(texts, id)); };
  const QString spaced = QStringLiteral(" - ");
  l->setTitle(text(TextId::Game));
  LB_Lng->SetCaption(text(TextId::Language));
  setWindowTitle(text(TextId::Options));
  LB_Mon->SetCaption(text(TextId::Money) + Range(MoneyLimit, spaced));
  LBNmPl->SetCaption(text(TextId::NumberOfPlayers));
  LBMinBet->SetCaption(text(TextId::MinBet) + Range(MinBetLimit, spaced));
  LBMaxBet->SetCaption(text(TextId::MaxBet) + Range(MaxBetLimit, spaced));
  // The buttons keep their English captions in both languages.
  SetCaptions({{B_OK, QStringLiteral("OK")},
               {Button2, QStringLiteral("Cancel")},
               {B_Apply, QStringLiteral("Apply")},
               {LBNmPl, LBNmPl->Caption()},
               {LB_Mon, LB_Mon->Caption()},
               {LBMinBet, LBMinBet->Caption()},
               {LBMaxBet, LBMaxBet->Caption()},
               {LB_Lng, LB_Lng->Caption()}});
  SetCellText(1, 0, text(TextId::Name));
  SetCellText(0, 1, text(TextId::You));
  for (int player = 1; player <= 4; ++player) {
    SetCellText(0, player + 1, text(TextId::Player) + QStringLiteral(" %1").arg(player));
  }
  const auto hint = [&text](QWidget* label, QWidget* box, TextId id) {
    label->setToolTip(DisplayText(text(id)));
    box->setToolTip(DisplayText(text(id)));
  };
  hint(LB_Mon, BoxMon, TextId::MoneyHint);
  hint(LBMinBet, BoxMinBet, TextId::MinBetHint);
  hint(LBMaxBet, BoxMaxBet, TextId::MaxBetHint);
}

void TForm4::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TForm4::FormShow() {
  const bool dealActive = main_.Session().Game().DealActive;
  if (dealActive) {
    main_.Interaction().ShowMessage(QString::fromStdString(main_.Settings().Names[0]) + QStringLiteral("! ") +
                                    main_.Text(TextId::GameNotFinished) + QLatin1Char('\r') +
                                    main_.Text(TextId::OnlyViewOptions));
  }
  B_OK->setVisible(!dealActive);
  B_Apply->setVisible(!dealActive);
  B_Apply->setEnabled(false);
  // The first control of the tab order that is shown takes the focus.
  (dealActive ? Button2 : B_OK)->setFocus();
}

void TForm4::BoxChange(QObject* sender) {
  B_Apply->setEnabled(true);
  if (sender == BoxLng) LangChanged = true;
}

// A value outside its range is told and replaced by the last applied one; the checks
// go on with the corrected values.
void TForm4::ValidateOptions() {
  const GameSettings& last = main_.Settings();
  const auto message = [this](const QString& text) { main_.Interaction().ShowMessage(main_.Addressed(text)); };
  const auto text = [this](TextId id) { return main_.Text(id); };
  const QString blank = QStringLiteral(" ");
  const QString tight = QStringLiteral("-");

  money = Number(BoxMon->currentText());
  if (!MoneyLimit.Holds(money)) {
    message(text(TextId::Money) + Range(MoneyLimit, QStringLiteral(" - ")));
    BoxMon->setEditText(Decimal(last.StartMoney));
    money = last.StartMoney;
  }
  language = BoxLng->currentIndex();
  if (language != LanguageEnglish && language != LanguageRussian) language = LanguageRussian;
  maxBet = Number(BoxMaxBet->currentText());
  if (!MaxBetLimit.Holds(maxBet)) {
    message(text(TextId::MaxBet) + blank + Range(MaxBetLimit, tight));
    BoxMaxBet->setEditText(Decimal(last.MaxBet));
    maxBet = last.MaxBet;
  }
  minBet = Number(BoxMinBet->currentText());
  if (!MinBetLimit.Holds(minBet)) {
    message(text(TextId::MinBet) + blank + Range(MinBetLimit, tight));
    BoxMinBet->setEditText(Decimal(last.MinBet));
    minBet = last.MinBet;
  }
  if (minBet > maxBet) {
    message(text(TextId::MaxBet) + blank + text(TextId::CantBeLowerThen) + blank + text(TextId::MinBet));
    BoxMinBet->setEditText(Decimal(last.MinBet));
    BoxMaxBet->setEditText(Decimal(last.MaxBet));
    maxBet = last.MaxBet;
    minBet = last.MinBet;
  }
  if (minBet > money) {
    message(text(TextId::Money) + blank + text(TextId::CantBeLowerThen) + blank + text(TextId::MinBet));
    BoxMinBet->setEditText(Decimal(last.MinBet));
    minBet = last.MinBet;
  }
}

void TForm4::B_ApplyClick() {
  B_Apply->setEnabled(false);
  ValidateOptions();
  players = Number(BoxNmPl->currentText());
  GameSettings options = main_.Settings();
  for (int i = 0; i < 5; ++i) options.SetName(i, CellText(1, i + 1).toStdString());
  options.SetOptions(players, minBet, maxBet, money, static_cast<uint16_t>(language));
  const bool switchLanguage = LangChanged;
  if (switchLanguage) {
    // A new language brings its own names, also for names typed before this Apply.
    options.SetNames(DefaultNamesOf(options.Lang));
    for (int row = 1; row < GridRows; ++row) {
      SetCellText(1, row, QString::fromStdString(options.Names[static_cast<std::size_t>(row - 1)]));
    }
    LangChanged = false;
  } else {
    KeepOnlyKeepableNames(options);
  }
  main_.ApplyOptions(options, switchLanguage);
}

// A name the settings file cannot keep as it stands would come back changed at the next
// start: it is told, and the last applied name stays, in the grid too.
void TForm4::KeepOnlyKeepableNames(GameSettings& options) {
  const GameSettings& last = main_.Settings();
  const QString text = QString::fromUtf8(OptionsTextsFor(last.Lang).NameCannotBeKept.data());
  for (std::size_t i = 0; i < options.Names.size(); ++i) {
    const std::string unkept = main_.SettingsFile().CharactersItCannotHold(options.Names[i]);
    if (unkept.empty()) continue;
    QStringList characters;
    for (const uint code : QString::fromStdString(unkept).toUcs4()) {
      const auto character = static_cast<char32_t>(code);
      characters.append(QString::fromUcs4(&character, 1));
    }
    const QString name = QString::fromStdString(options.Names[i]);
    main_.Interaction().ShowMessage(main_.Addressed(text.arg(name, characters.join(QLatin1Char(' ')))));
    options.Names[i] = last.Names[i];
    SetCellText(1, static_cast<int>(i) + 1, QString::fromStdString(last.Names[i]));
  }
}

void TForm4::B_OKClick() {
  B_ApplyClick();
  accept();
}
