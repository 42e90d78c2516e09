// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/history_store.h"
#include "texts/history_texts.h"

// The deals of the history file, newest first, read a page at a time as the list is
// scrolled, so that a file of any size opens at once.
class THistoryModel final : public QAbstractTableModel {
 public:
  static constexpr int PageSize = 200;

  THistoryModel(THistoryStore& store, const THistoryTexts& texts, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // The deal's number in the file; 0 for a row that is not there.
  int64_t DealId(int row) const;

 private:
  THistoryStore& store_;
  const THistoryTexts& texts_;
  std::vector<THistoryRow> rows_;
  bool complete_ = false;
};
