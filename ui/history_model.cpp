// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_model.h"

#include "game/history_words.h"
#include "ui/utf8_text.h"

namespace {
// Serves played deals to a Qt view as a table that grows page by page. The view asks canFetchMore
// and fetchMore for further rows, which are appended to rows_; data and DealId read only from
// there. The enumerators give the column order, which the header texts must follow, and the last
// one is their count.
enum Column { When, Pot, Outcome, Gain, Columns };
}  // namespace

THistoryModel::THistoryModel(THistoryStore& store, const THistoryTexts& texts, QObject* parent)
    : QAbstractTableModel(parent), store_(store), texts_(texts) {}

// Rows have no children, so a valid parent gets 0, as Qt expects of a table.
int THistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int THistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const THistoryRow& row = rows_[static_cast<std::size_t>(index.row())];
  // Amounts are aligned right; other roles besides the display text get an empty value, which
  // leaves the view its defaults.
  if (role == Qt::TextAlignmentRole && (index.column() == Pot || index.column() == Gain))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case When:
      return Utf8(PlayedAtText(row.PlayedAt));
    case Pot:
      return row.Pot;
    case Outcome:
      return Utf8(OutcomeText(row, texts_));
    case Gain:
      return Utf8(GainText(row));
    default:
      return {};
  }
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Columns) return {};
  const std::string_view text = texts_.Columns[static_cast<std::size_t>(section)];
  return Utf8(text);
}

bool THistoryModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !complete_; }

void THistoryModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || complete_) return;
  // The last row's Id marks where the next page starts, so no row offset is kept; 0 stands for the
  // start while no rows are held.
  std::vector<THistoryRow> page = store_.DealsBefore(rows_.empty() ? 0 : rows_.back().Id, PageSize);
  // A short page means the store has no more. If the last page is exactly full, one further fetch
  // returns nothing and sets this, so it must come before the return for an empty page.
  complete_ = page.size() < static_cast<std::size_t>(PageSize);
  if (page.empty()) return;
  const int first = rowCount();
  // Qt takes the last row inclusively: 50 rows added to 200 are announced as 200 to 249. The
  // announcement has to precede the change to rows_.
  beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
  rows_.insert(rows_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
  endInsertRows();
}

// Gives 0 for a row outside those loaded so far, such as -1 for no selection.
int64_t THistoryModel::DealId(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].Id : 0;
}
