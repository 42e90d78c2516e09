// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "game/seat_table.h"

namespace {
// Turns the presenter's spoken texts into what assistive tools read. TTableAccessible keeps no
// copy and asks the presenter at every query, while AnnounceTable compares the description with
// the one the caller keeps in lastDescription and sends an event only when they differ.
QString Description(const TSeatTable& presenter) { return QString::fromStdString(presenter.SpokenHands()); }

class TTableAccessible final : public QAccessibleWidget {
 public:
  TTableAccessible(QWidget* table, const TSeatTable& presenter)
      : QAccessibleWidget(table, QAccessible::Pane), presenter_(presenter) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QString::fromStdString(presenter_.SpokenTableName());
    if (kind == QAccessible::Description) return Description(presenter_);
    // Other kinds of text keep the widget's usual answers.
    return QAccessibleWidget::text(kind);
  }

 private:
  // Held by reference: the presenter must outlive this interface.
  const TSeatTable& presenter_;
};
}  // namespace

QAccessibleInterface* NewTableAccessible(QWidget* table, const TSeatTable& presenter) {
  return new TTableAccessible(table, presenter);
}

void AnnounceTable(QWidget& table, const TSeatTable& presenter, QString& lastDescription) {
  const QString description = Description(presenter);
  if (description == lastDescription) return;
  lastDescription = description;
  QAccessibleEvent event(&table, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}
