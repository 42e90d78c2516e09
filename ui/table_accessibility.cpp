// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "game/table_presenter.h"

namespace {
QString Description(const TTablePresenter& presenter) { return QString::fromStdString(presenter.SpokenHands()); }

class TTableAccessible final : public QAccessibleWidget {
 public:
  TTableAccessible(QWidget* table, const TTablePresenter& presenter)
      : QAccessibleWidget(table, QAccessible::Pane), presenter_(presenter) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QString::fromStdString(presenter_.SpokenTableName());
    if (kind == QAccessible::Description) return Description(presenter_);
    return QAccessibleWidget::text(kind);
  }

 private:
  const TTablePresenter& presenter_;
};
}  // namespace

QAccessibleInterface* NewTableAccessible(QWidget* table, const TTablePresenter& presenter) {
  return new TTableAccessible(table, presenter);
}

void AnnounceTable(QWidget& table, const TTablePresenter& presenter, QString& lastDescription) {
  const QString description = Description(presenter);
  if (description == lastDescription) return;
  lastDescription = description;
  QAccessibleEvent event(&table, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}
