// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "game/options_check.h"
#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "settings/settings_limits.h"
#include "ui/fonts.h"
#include "ui/help_contexts.h"
#include "ui/mnemonics.h"
#include "ui/text_label.h"
#include "ui/window_placement.h"

namespace {
// The controls' page of the classic dialog, and the strip of its buttons below it.
constexpr QSize PageSize{478, 329};
constexpr int ButtonsHeight = 46;
// Where the page's controls end: beside a scroll bar the page gives up its right margin first.
constexpr int ControlsRight = 462;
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

}  // namespace

TForm4::TForm4(const TTarvProgram& program, TUserInteraction& interaction, QWidget* parent)
    : QDialog(parent), program_(program), interaction_(interaction) {
  CreateControls();
  LangChanged = false;
  B_Apply->setEnabled(false);
  LoadFromSettings();
}

void TForm4::CreateControls() {
  setObjectName(QStringLiteral("Form4"));
  setProperty("helpContext", OptionsHelpContext);
  setFont(SansFont(11));
  // The controls lie on a page of the classic size, the buttons below it; on a screen too
  // small for both the dialog is smaller and the page scrolls, so that every control can be
  // reached, while OK, Cancel and Apply stay in sight.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("OptionsPage"));
  page->setMinimumSize(ControlsRight, PageSize.height());
  page->setMaximumSize(PageSize);
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("OptionsScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);  // Tab goes round the controls only
  scroller->setWidgetResizable(true);
  scroller->setWidget(page);
  auto* buttons = new QWidget(this);
  buttons->setObjectName(QStringLiteral("OptionsButtons"));
  buttons->setFixedHeight(ButtonsHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scroller);
  layout->addWidget(buttons);

  l = new QGroupBox(page);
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

  LB_Lng = TTextLabel::Create(page, "LB_Lng", {250, 243}, FixedFont(13));
  BoxLng = MakeBox(page, "BoxLng", {348, 240, 114, 28}, {"English", "Russian"}, 0);
  BoxLng->setFont(FixedFont(13));

  StringGridGamers = new QTableWidget(GridRows, 2, page);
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

  B_OK = MakeButton(buttons, "B_OK", {111, 0, 75, 25}, QStringLiteral("OK"));
  B_OK->setDefault(true);
  Button2 = MakeButton(buttons, "Button2", {191, 0, 76, 25}, QStringLiteral("Cancel"));
  B_Apply = MakeButton(buttons, "B_Apply", {279, 0, 75, 25}, QStringLiteral("Apply"));
  const QSize classic(PageSize.width(), PageSize.height() + ButtonsHeight);
  // At least the buttons and two rows of the page.
  setMinimumSize(B_Apply->geometry().right() + 1, ButtonsHeight + 2 * GridRowHeight);
  setMaximumSize(classic);
  resize(classic);
  KeepOnScreen(*this, TWindowPlace::CentredOnParent);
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

QLineEdit* TForm4::NameEditor(int row) const { return qobject_cast<QLineEdit*>(StringGridGamers->cellWidget(row, 1)); }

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
  const GameSettings& settings = program_.Settings();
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

void TForm4::ApplyLanguage(const TTextTable& texts) {
  const auto text = [&texts](TTextId id) { return QString::fromStdString(TextOf(texts, id)); };
  const auto range = [](TSettingLimit limit) { return QString::fromStdString(OptionRange(limit, " - ")); };
  l->setTitle(text(TTextId::Game));
  LB_Lng->SetCaption(text(TTextId::Language));
  setWindowTitle(text(TTextId::Options));
  LB_Mon->SetCaption(text(TTextId::Money) + range(MoneyLimit));
  LBNmPl->SetCaption(text(TTextId::NumberOfPlayers));
  LBMinBet->SetCaption(text(TTextId::MinBet) + range(MinBetLimit));
  LBMaxBet->SetCaption(text(TTextId::MaxBet) + range(MaxBetLimit));
  // The buttons keep their English captions in both languages.
  SetCaptions({{B_OK, QStringLiteral("OK")},
               {Button2, QStringLiteral("Cancel")},
               {B_Apply, QStringLiteral("Apply")},
               {LBNmPl, LBNmPl->Caption()},
               {LB_Mon, LB_Mon->Caption()},
               {LBMinBet, LBMinBet->Caption()},
               {LBMaxBet, LBMaxBet->Caption()},
               {LB_Lng, LB_Lng->Caption()}});
  SetCellText(1, 0, text(TTextId::Name));
  SetCellText(0, 1, text(TTextId::You));
  for (int player = 1; player <= 4; ++player) {
    SetCellText(0, player + 1, text(TTextId::Player) + QStringLiteral(" %1").arg(player));
  }
  const auto hint = [&text](QWidget* label, QWidget* box, TTextId id) {
    label->setToolTip(DisplayText(text(id)));
    box->setToolTip(DisplayText(text(id)));
  };
  hint(LB_Mon, BoxMon, TTextId::MoneyHint);
  hint(LBMinBet, BoxMinBet, TTextId::MinBetHint);
  hint(LBMaxBet, BoxMaxBet, TTextId::MaxBetHint);
}

void TForm4::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TForm4::FormShow() {
  // Opened by New Game, the options start a new game even in a deal: its OK gives the deal up.
  const bool dealActive = program_.Table().DealRunning() && !program_.Table().NewGameAsked();
  if (dealActive) {
    interaction_.ShowMessage(program_.Settings().Names[0] + "! " + program_.Text(TTextId::GameNotFinished) + '\r' +
                             program_.Text(TTextId::OnlyViewOptions));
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

void TForm4::Tell(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) interaction_.ShowMessage(message);
}

// A value outside its range is told and replaced by the last applied one; the checks
// go on with the corrected values.
void TForm4::ValidateOptions() {
  const TCheckedOptions checked =
      CheckOptions({Number(BoxMon->currentText()), Number(BoxMinBet->currentText()), Number(BoxMaxBet->currentText())},
                   program_.Settings(), program_.Words());
  Tell(checked.Messages);
  money = checked.Values.Money;
  minBet = checked.Values.MinBet;
  maxBet = checked.Values.MaxBet;
  if (checked.MoneyReplaced) BoxMon->setEditText(Decimal(money));
  if (checked.MaxBetReplaced) BoxMaxBet->setEditText(Decimal(maxBet));
  if (checked.MinBetReplaced) BoxMinBet->setEditText(Decimal(minBet));
  language = BoxLng->currentIndex();
  if (language != LanguageEnglish && language != LanguageRussian) language = LanguageRussian;
}

bool TForm4::B_ApplyClick() {
  B_Apply->setEnabled(false);
  ValidateOptions();
  players = Number(BoxNmPl->currentText());
  GameSettings options = program_.Settings();
  for (int i = 0; i < 5; ++i) options.SetName(i, CellText(1, i + 1).toStdString());
  options.SetOptions(players, minBet, maxBet, money, static_cast<uint16_t>(language));
  const bool switchLanguage = LangChanged;
  bool namesKept = true;
  if (switchLanguage) {
    // A new language brings its own names, also for names typed before this Apply.
    options.SetNames(DefaultNamesOf(options.Lang));
    for (int row = 1; row < GridRows; ++row) {
      SetCellText(1, row, QString::fromStdString(options.Names[static_cast<std::size_t>(row - 1)]));
    }
  } else {
    namesKept = KeepOnlyKeepableNames(options);
  }
  // The corrected values are on show; the player changes the minimum bet or its bounds.
  if (!Playable({money, minBet, maxBet})) {
    BoxMinBet->setFocus();
    return false;
  }
  if (!namesKept) return false;
  LangChanged = false;
  emit OptionsChosen(options, switchLanguage);
  return true;
}

// A name the settings file cannot keep as it stands would come back changed at the next
// start: it is told, and the last applied name stays in the settings. The grid keeps what
// was typed, selected, so that the player mends a letter rather than typing it again.
bool TForm4::KeepOnlyKeepableNames(GameSettings& options) {
  const TCheckedNames checked =
      CheckNames(options.Names, program_.Settings(), program_.SettingsFile(), program_.Words());
  Tell(checked.Messages);
  options.Names = checked.Names;
  bool kept = true;
  for (std::size_t i = checked.Names.size(); i-- > 0;) {
    if (!checked.Replaced[i]) continue;
    QLineEdit* editor = NameEditor(static_cast<int>(i) + 1);
    editor->setFocus();  // the first name refused ends with the focus
    editor->selectAll();
    kept = false;
  }
  return kept;
}

void TForm4::B_OKClick() {
  if (B_ApplyClick()) accept();
}
