#include "ui/table_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

#include "game/table_presenter.h"
#include "ui/table_view.h"

namespace {
class TTableAccessible final : public QAccessibleWidget {
 public:
  explicit TTableAccessible(TTableView* table) : QAccessibleWidget(table, QAccessible::Pane), table_(*table) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QString::fromStdString(table_.Presenter().SpokenTableName());
    if (kind == QAccessible::Description) return TableDescription(table_);
    return QAccessibleWidget::text(kind);
  }

 private:
  TTableView& table_;
};

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("TTableView")) return nullptr;
  return new TTableAccessible(static_cast<TTableView*>(object));
}
}  // namespace

QString TableDescription(const TTableView& table) { return QString::fromStdString(table.Presenter().SpokenHands()); }
void InstallTableAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(TableFactory);
    return true;
  }();
  (void)installed;
}

void AnnounceTable(TTableView& table, QString& lastDescription) {
  const QString description = TableDescription(table);
  if (description == lastDescription) return;
  lastDescription = description;
  QAccessibleEvent event(&table, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}
