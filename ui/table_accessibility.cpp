#include "ui/table_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

#include "engine/Tgamer.h"
#include "engine/table_session.h"
#include "settings/game_settings.h"
#include "texts/table_speech.h"
#include "ui/table_view.h"

namespace {
QString Spoken(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Empty for a slot that holds no real card (only a damaged saved game has one).
QString CardName(const Card& card, const TableSpeech& speech) {
  if (card.Rank == RankJoker) return Spoken(speech.Ranks[RankJoker]);
  if (card.Rank < RankAce || card.Rank > RankKing || card.Suit < SuitClubs || card.Suit > SuitSpades) return {};
  return Spoken(speech.Ranks[static_cast<std::size_t>(card.Rank)]) + Spoken(speech.Suits[static_cast<std::size_t>(card.Suit)]);
}

QString HandText(const TTableView& table, const VisGamer& record, const TableSpeech& speech) {
  if (!table.ShowsFaceUp(record)) return Spoken(speech.FaceDown);
  QStringList cards;
  for (const Card& card : record.Seat->Hand.Cards) {
    if (const QString name = CardName(card, speech); !name.isEmpty()) cards.append(name);
  }
  return cards.join(QStringLiteral(", "));
}

class TTableAccessible final : public QAccessibleWidget {
 public:
  explicit TTableAccessible(TTableView* table) : QAccessibleWidget(table, QAccessible::Pane), table_(*table) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return Spoken(TableSpeechFor(table_.Source().Settings().Lang).Table);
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

QString TableDescription(const TTableView& table) {
  const TableSpeech& speech = TableSpeechFor(table.Source().Settings().Lang);
  const int seats = table.Source().Session().Game().SeatCount;
  QStringList hands;
  for (int i = 0; i < seats && i < static_cast<int>(table.SeatViews.size()); ++i) {
    const VisGamer& record = table.SeatViews[static_cast<std::size_t>(i)];
    if (record.Seat && record.Seat->InDeal) hands.append(record.Name + QStringLiteral(": ") + HandText(table, record, speech));
  }
  return hands.join(QStringLiteral("; "));
}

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
