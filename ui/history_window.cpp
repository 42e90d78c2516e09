// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "game/history_words.h"
#include "game/tarv_program.h"
#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/history_model.h"
#include "ui/table_dialog.h"
#include "ui/table_view.h"
#include "ui/utf8_text.h"

namespace {
// The bitmaps are drawn by this factor while the layout counts in the pixel sizes below, so a
// change to one needs a matching change to the other.
constexpr qreal CardScale = 0.6;
constexpr int CardWidth = 43, CardHeight = 58, CardGap = 4;
constexpr int RowHeight = CardHeight + 8;
constexpr int NameWidth = 150, PointsWidth = 40;
// Comes to 150 + 3 * 47 + 40 = 331 pixels: the name column, three cards each followed by its gap,
// and the points column.
constexpr int HandsWidth = NameWidth + 3 * (CardWidth + CardGap) + PointsWidth;

}  // namespace

// The minimum size keeps the scroll area from squeezing the hands. The class is final, so the
// virtual sizeHint() called here is the one below.
TDealHands::TDealHands(const TBitmaps& bitmaps, QWidget* parent) : QWidget(parent), bitmaps_(bitmaps) {
  setObjectName(QStringLiteral("Hands"));
  setMinimumSize(sizeHint());
}

// Room for every seat a record can hold, whoever was seated, so the size stays the same from one
// deal to the next.
QSize TDealHands::sizeHint() const { return {HandsWidth, RecordSeats * RowHeight}; }

// Keeps its own copy for later repaints. An empty optional blanks the widget, because paintEvent
// then draws nothing.
void TDealHands::Show(const std::optional<TDealRecord>& deal) {
  deal_ = deal;
  update();
}

void TDealHands::paintEvent(QPaintEvent*) {
  if (!deal_) return;
  QPainter painter(this);
  painter.setFont(SansFont(13, true));
  const QFontMetrics metrics(painter.font());
  int top = 0;
  for (const TSeatRecord& seat : deal_->Seats) {
    // An empty seat takes no row, since top moves on only for a drawn one: with just seats 0 and 2
    // taken, their rows start at 0 and 66.
    if (!seat.Seated) continue;
    const QRect nameBox(0, top, NameWidth - 4, CardHeight / 2);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(Utf8(seat.Name), Qt::ElideRight, nameBox.width()));
    painter.drawText(QRect(0, top + CardHeight / 2, NameWidth - 4, CardHeight / 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 \u2192 %2").arg(seat.MoneyBefore).arg(seat.MoneyAfter));
    // A seated player who got no cards in this deal shows only the name and the money.
    if (seat.Dealt) {
      for (int k = 0; k < 3; ++k) {
        const Card& card = seat.Cards[static_cast<std::size_t>(k)];
        // The place of a missing card stays blank and the others do not move up, because x depends
        // on k alone: 150, 197 and 244.
        if (card.IsEmpty()) continue;
        bitmaps_.Draw(painter, CardBitmapId(card), QPoint(NameWidth + k * (CardWidth + CardGap), top), CardScale);
      }
      painter.drawText(QRect(NameWidth + 3 * (CardWidth + CardGap), top, PointsWidth, CardHeight), Qt::AlignCenter,
                       QString::number(seat.Points));
    }
    top += RowHeight;
  }
}

// Builds the widgets but sets no model and no captions. Fill() has to run before ShowDeal(), which
// uses model_ unchecked.
THistoryWindow::THistoryWindow(TTarvProgram& program, const TBitmaps& bitmaps, QWidget* parent)
    : QDialog(parent), program_(program) {
  resize(760, 640);
  PrepareTableDialog(*this, "HistoryWindow");

  DealList = new QTableView(this);
  DealList->setObjectName(QStringLiteral("DealList"));
  DealList->setSelectionBehavior(QAbstractItemView::SelectRows);
  DealList->setSelectionMode(QAbstractItemView::SingleSelection);
  DealList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DealList->verticalHeader()->hide();
  DealList->horizontalHeader()->setStretchLastSection(true);
  // The hidden vertical header still decides the height of the rows.
  DealList->verticalHeader()->setDefaultSectionSize(22);

  Hands = new TDealHands(bitmaps, this);
  // On a screen too small for the whole window the hands scroll, beside the course.
  auto* handsScroller = new QScrollArea(this);
  handsScroller->setObjectName(QStringLiteral("HandsScroller"));
  handsScroller->setFrameShape(QFrame::NoFrame);
  handsScroller->setWidget(Hands);
  handsScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the horizontal bar switched off, the width must hold the hands and the vertical bar side
  // by side, or that bar would cover the points column.
  handsScroller->setMinimumWidth(Hands->width() + handsScroller->verticalScrollBar()->sizeHint().width());
  Course = new QListWidget(this);
  Course->setObjectName(QStringLiteral("Course"));
  LB_NoHistory = new QLabel(this);
  LB_NoHistory->setObjectName(QStringLiteral("LB_NoHistory"));
  LB_NoHistory->setTextFormat(Qt::PlainText);
  BtOK = new QPushButton(QStringLiteral("&OK"), this);
  BtOK->setObjectName(QStringLiteral("BtOK"));
  BtOK->setDefault(true);
  connect(BtOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* deal = new QHBoxLayout;
  deal->addWidget(handsScroller);
  deal->addWidget(Course, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LB_NoHistory, 1);
  buttons->addWidget(BtOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DealList, 1);
  layout->addLayout(deal);
  layout->addLayout(buttons);
}

// Can be called again at any time. The new model starts from the first page, and selecting its
// first row brings up the hands and the course through ShowDeal().
void THistoryWindow::Fill() {
  const THistoryTexts& texts = HistoryTextsFor(program_.Settings().Lang);
  setWindowTitle(Utf8(texts.HistoryMenu));
  LB_NoHistory->setText(program_.History().Recording() ? QString() : Utf8(texts.NoHistory));
  // A new model each time: the file may have grown, in this program or in another.
  THistoryModel* oldModel = model_;
  // setModel() gives the view a new selection model and leaves the old one to the caller, so it is
  // fetched first and deleted after the switch, when the view no longer uses it. On the first call
  // there is no old model to delete.
  QItemSelectionModel* oldSelection = DealList->selectionModel();
  model_ = new THistoryModel(program_.History(), texts, this);
  DealList->setModel(model_);
  delete oldSelection;
  delete oldModel;
  // Loads the first page now, since the column width and the row count below are taken from the
  // loaded rows.
  model_->fetchMore({});
  DealList->resizeColumnToContents(0);
  // Each selection model is new and needs its own connection, made before selectRow() so that the
  // first selection is reported too.
  connect(DealList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ShowDeal(current.row()); });
  if (model_->rowCount() > 0) {
    DealList->selectRow(0);
  } else {
    // With no rows no selection change comes, so the deal shown before is cleared here.
    ShowDeal(-1);
  }
  DealList->setFocus();
}

// Row -1, a row that is not there and a deal the history cannot return all end the same way: blank
// hands and an empty course.
void THistoryWindow::ShowDeal(int row) {
  const int64_t id = model_->DealId(row);
  const std::optional<TDealRecord> deal = id > 0 ? program_.History().Deal(id) : std::nullopt;
  Hands->Show(deal);
  Course->clear();
  if (!deal) return;
  for (const std::string& line : DealCourse(*deal, HistoryTextsFor(program_.Settings().Lang))) {
    Course->addItem(QString::fromStdString(line));
  }
}
