// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statistic_window.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "game/tarv_program.h"
#include "texts/history_texts.h"
#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/table_dialog.h"
#include "ui/text_label.h"
#include "ui/utf8_text.h"

namespace {
// Shows a grid with a header column and one column for each seat, over two counters and two
// buttons. The constructor builds the widgets, ApplyLanguage writes the header column, and Fill
// copies in the seats' figures and ends in FitColumns, which widens the columns and records where
// the portraits go. Painting uses those recorded places. ApplyLanguage measures nothing, so a
// change of language needs a Fill after it.
constexpr int GridColumns = 6;
constexpr int GridRows = 3;
constexpr int ColumnWidth = 70;
constexpr int RowHeight = 24;
constexpr QSize WindowSize{459, 293};
constexpr QRect GridPlace{13, 58, 425, 78};
// What a cell takes beside its text: its margins and the grid line.
constexpr int CellPadding = 10;
constexpr int PortraitTop = 22;
constexpr int PortraitInColumn = 27;  // from the left of its column, on the classic grid
constexpr int FirstPortrait = 23;

// Takes the column first, while the Qt calls inside take the row first. A missing item is created
// and handed to the grid, which owns it, so callers never get null and can measure cells that were
// never filled.
QTableWidgetItem* Cell(QTableWidget& grid, int column, int row) {
  QTableWidgetItem* item = grid.item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    grid.setItem(row, column, item);
  }
  return item;
}
}  // namespace

TStatistic::TStatistic(const TTarvProgram& program, const TBitmaps& bitmaps, QWidget* parent)
    : QDialog(parent), program_(program), bitmaps_(bitmaps) {
  // The size comes before PrepareTableDialog, which places the dialog by it.
  setFixedSize(WindowSize);
  PrepareTableDialog(*this, "Statistic");

  StatGrid = new QTableWidget(GridRows, GridColumns, this);
  StatGrid->setObjectName(QStringLiteral("StatGrid"));
  StatGrid->setGeometry(GridPlace);
  StatGrid->setFont(SansFont(13, true));
  StatGrid->horizontalHeader()->hide();
  StatGrid->verticalHeader()->hide();
  // Without scroll bars, whatever exceeds the grid's size is cut off, so wider columns need a
  // wider grid.
  StatGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StatGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StatGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StatGrid->setSelectionMode(QAbstractItemView::NoSelection);
  for (int column = 0; column < GridColumns; ++column) StatGrid->setColumnWidth(column, ColumnWidth);
  for (int row = 0; row < GridRows; ++row) StatGrid->setRowHeight(row, RowHeight);
  for (int row = 0; row < GridRows; ++row) {
    // Column 0 is the fixed header column.
    Cell(*StatGrid, 0, row)->setBackground(palette().button());
  }
  // Disabled only to keep the mouse and keyboard out: the figures stay as readable as
  // in an enabled grid.
  QPalette readable = StatGrid->palette();
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Button}) {
    readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
  }
  StatGrid->setPalette(readable);
  StatGrid->setEnabled(false);

  LB_Games = new TTextLabel(this);
  LB_Games->setObjectName(QStringLiteral("LB_Games"));
  LB_Games->setFont(SansFont(17, true));
  LB_Games->move(23, 147);
  LB_Svars = new TTextLabel(this);
  LB_Svars->setObjectName(QStringLiteral("LB_Svars"));
  LB_Svars->setFont(SansFont(17, true));
  LB_Svars->move(23, 166);

  BtOK = new QPushButton(QStringLiteral("&OK"), this);
  BtOK->setObjectName(QStringLiteral("BtOK"));
  BtOK->setGeometry(203, 214, 61, 26);
  BtOK->setFont(SansFont(13, true));
  BtOK->setDefault(true);
  connect(BtOK, &QPushButton::clicked, this, &QDialog::accept);

  // Its caption comes from Fill, not from here or from ApplyLanguage.
  BtAllGames = new QPushButton(this);
  BtAllGames->setObjectName(QStringLiteral("BtAllGames"));
  BtAllGames->setGeometry(300, 214, 130, 26);
  BtAllGames->setFont(SansFont(13, true));
}

void TStatistic::ApplyLanguage(const TTextTable& texts) {
  const auto text = [&texts](TTextId id) { return QString::fromStdString(TextOf(texts, id)); };
  setWindowTitle(text(TTextId::Statistic));
  Cell(*StatGrid, 0, 0)->setText(text(TTextId::Name));
  Cell(*StatGrid, 0, 1)->setText(text(TTextId::Money));
  Cell(*StatGrid, 0, 2)->setText(text(TTextId::Wins));
}

void TStatistic::Fill() {
  const TCardGameTarv& game = program_.Session().Game();
  // Seat 0 goes to column 1, as column 0 holds the headers. With three seats at the table, columns
  // 1 to 3 are written and the last two are left as they are.
  for (int i = 0; i < program_.Settings().TableSeats && i < SeatSlots; ++i) {
    const TGamerTarv& seat = game.Seats[static_cast<std::size_t>(i)];
    const int column = i + 1;
    Cell(*StatGrid, column, 0)->setText(QString::fromStdString(program_.Table().SeatName(i)));
    Cell(*StatGrid, column, 1)->setText(QString::number(seat.Money));
    Cell(*StatGrid, column, 2)->setText(QString::number(seat.Wins));
  }
  const auto text = [this](TTextId id) { return QString::fromStdString(program_.Text(id)); };
  LB_Games->SetCaption(text(TTextId::GamesPlayed) + QString::number(game.GamesPlayed));
  LB_Svars->SetCaption(text(TTextId::SvarasPlayed) + QString::number(game.SvarasPlayed));
  const std::string_view allGames = HistoryTextsFor(program_.Settings().Lang).AllGames;
  // The ampersand makes the first letter of the caption its keyboard shortcut.
  BtAllGames->setText(QLatin1Char('&') + Utf8(allGames));
  // Comes last, as it measures the texts just written.
  FitColumns();
}

// A name is shown whole: its column grows past the classic width where it needs to, and
// the window with it; the portraits stay over the middle of their columns.
void TStatistic::FitColumns() {
  const QFontMetrics metrics(StatGrid->font());
  int extra = 0;
  for (int column = 0; column < GridColumns; ++column) {
    // Starting from the classic width keeps a column from getting narrower than that, and lets it
    // shrink back once a long name is gone. A text 90 pixels wide wants 100, which adds 30 to
    // extra.
    int wanted = ColumnWidth;
    for (int row = 0; row < GridRows; ++row) {
      wanted = std::max(wanted, metrics.horizontalAdvance(Cell(*StatGrid, column, row)->text()) + CellPadding);
    }
    StatGrid->setColumnWidth(column, wanted);
    if (column > 0) {
      const int classicLeft = GridPlace.left() + PortraitInColumn + ColumnWidth * column;
      // Here extra holds only the growth of the columns to the left, and half of this column's own
      // growth centres the portrait. If column 0 grew by 20 and column 1 by 30, the first portrait
      // moves from 110 to 110 + 20 + 15 = 145.
      portraitLeft_[static_cast<std::size_t>(column - 1)] = classicLeft + extra + (wanted - ColumnWidth) / 2;
    }
    extra += wanted - ColumnWidth;
  }
  // Both sizes are worked out from the classic ones, so repeated fills do not add up. With 30
  // extra the grid is 455 wide and the window 489, which keeps the classic right margin of 21.
  StatGrid->resize(GridPlace.width() + extra, GridPlace.height());
  setFixedSize(WindowSize + QSize(extra, 0));
  // The portraits are painted, not widgets, so their new places show only after a repaint.
  update();
}

void TStatistic::reject() { accept(); }

void TStatistic::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The same window can be opened again, so each showing puts the focus back on OK.
  BtOK->setFocus();
}

void TStatistic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  FormPaint(painter);
}

void TStatistic::FormPaint(QPainter& painter) {
  // Draws all five portraits, bitmaps 23 to 27, however many seats are in play.
  for (std::size_t i = 0; i < portraitLeft_.size(); ++i) {
    bitmaps_.Draw(painter, FirstPortrait + static_cast<int>(i), QPoint(portraitLeft_[i], PortraitTop));
  }
}
