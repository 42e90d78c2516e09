// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/all_games_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "game/tarv_program.h"
#include "texts/history_texts.h"
#include "ui/table_dialog.h"
#include "ui/utf8_text.h"

// Shows the totals of every player in the program's history as a read-only grid with an OK button.
// The constructor builds the widgets once and leaves the grid empty; Fill then takes the language
// and the totals from the program, rebuilds headings and rows, and fits the width. Only a
// reference to the program is kept, so it must outlive the window.
TAllGamesWindow::TAllGamesWindow(TTarvProgram& program, QWidget* parent) : QDialog(parent), program_(program) {
  resize(900, 300);
  PrepareTableDialog(*this, "AllGames");

  TotalsGrid = new QTableWidget(this);
  TotalsGrid->setObjectName(QStringLiteral("TotalsGrid"));
  TotalsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TotalsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  TotalsGrid->verticalHeader()->hide();
  BtOK = new QPushButton(QStringLiteral("&OK"), this);
  BtOK->setObjectName(QStringLiteral("BtOK"));
  BtOK->setDefault(true);
  connect(BtOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TotalsGrid, 1);
  layout->addLayout(buttons);
}

void TAllGamesWindow::Fill() {
  const THistoryTexts& texts = HistoryTextsFor(program_.Settings().Lang);
  setWindowTitle(Utf8(texts.AllGames));
  const std::vector<TPlayerTotals> totals = program_.History().Totals();
  // Clearing removes the old items and headings but not the dimensions, so both counts are set
  // anew; a shorter list then leaves no stale rows behind.
  TotalsGrid->clear();
  TotalsGrid->setColumnCount(static_cast<int>(texts.TotalsColumns.size()));
  TotalsGrid->setRowCount(static_cast<int>(totals.size()));
  QStringList headers;
  for (const std::string_view header : texts.TotalsColumns) headers << Utf8(header);
  TotalsGrid->setHorizontalHeaderLabels(headers);
  for (int row = 0; row < static_cast<int>(totals.size()); ++row) {
    const TPlayerTotals& t = totals[static_cast<std::size_t>(row)];
    // Zero or less means there is no best hand to show, hence the dash.
    const QString bestHand = t.BestHand > 0 ? QString::number(t.BestHand) : QStringLiteral("-");
    // These eleven cells must stay in the order of TotalsColumns, as nothing but the position ties
    // a value to its heading.
    const QStringList cells{QString::fromStdString(t.Name), QString::number(t.Deals),      QString::number(t.DealsWon),
                            QString::number(t.Svaras),      QString::number(t.SvarasWon),  QString::number(t.MoneyWon),
                            QString::number(t.MoneyLost),   QString::number(t.BiggestPot), bestHand,
                            QString::number(t.GamesWon),    QString::number(t.GamesLost)};
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // Numbers line up on the right; the name in column 0 keeps the default alignment.
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      TotalsGrid->setItem(row, column, item);
    }
  }
  // The columns can be measured only now that the cells are filled, and the sum below depends on
  // their final widths.
  TotalsGrid->resizeColumnsToContents();
  // As wide as its columns, with room for the rows' scroll bar: no sideways scrolling where
  // the screen has room; placed on the screen, it is made smaller only where it has not.
  int width = 2 * TotalsGrid->frameWidth() + TotalsGrid->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < TotalsGrid->columnCount(); ++column) width += TotalsGrid->columnWidth(column);
  const QMargins margins = layout()->contentsMargins();
  // The grid sits inside the layout's margins, so they are added; the height stays as it was.
  resize(width + margins.left() + margins.right(), height());
}
