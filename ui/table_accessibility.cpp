#include "ui/table_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

#include "engine/Tgamer.h"
#include "settings/game_settings.h"
#include "texts/table_speech.h"
#include "ui/main_window.h"
#include "ui/table_view.h"

namespace {
QString Spoken(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Empty for a slot that holds no real card (only a damaged saved game has one).
QString CardName(const Card& card, const TableSpeech& speech) {
  if (card.Rank == RankJoker) return Spoken(speech.Ranks[RankJoker]);
  if (card.Rank < RankAce || card.Rank > RankKing || card.Suit < SuitClubs || card.Suit > SuitSpades) return {};
  return Spoken(speech.Ranks[static_cast<std::size_t>(card.Rank)]) + Spoken(speech.Suits[static_cast<std::size_t>(card.Suit)]);
}

QString HandText(const TForm_m& form, const VisGamer& record, const TableSpeech& speech) {
  if (!form.ShowsFaceUp(record)) return Spoken(speech.FaceDown);
  QStringList cards;
  for (const Card& card : record.Seat->Hand.Cards) {
    if (const QString name = CardName(card, speech); !name.isEmpty()) cards.append(name);
  }
  return cards.join(QStringLiteral(", "));
}

class TTableAccessible final : public QAccessibleWidget {
 public:
  explicit TTableAccessible(TTableArea* table) : QAccessibleWidget(table, QAccessible::Pane), table_(*table) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return Spoken(TableSpeechFor(table_.Form().Settings.Lang).Table);
    if (kind == QAccessible::Description) return TableDescription(table_.Form());
    return QAccessibleWidget::text(kind);
  }

 private:
  TTableArea& table_;
};

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("TTableArea")) return nullptr;
  return new TTableAccessible(static_cast<TTableArea*>(object));
}
}  // namespace

QString TableDescription(const TForm_m& form) {
  if (!form.Game) return {};
  const TableSpeech& speech = TableSpeechFor(form.Settings.Lang);
  QStringList hands;
  for (int i = 0; i < form.Game->SeatCount && i < static_cast<int>(form.SeatViews.size()); ++i) {
    const VisGamer& record = form.SeatViews[static_cast<std::size_t>(i)];
    if (record.Seat && record.Seat->InDeal) hands.append(record.Name + QStringLiteral(": ") + HandText(form, record, speech));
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

void AnnounceTable(TTableArea& table, QString& lastDescription) {
  const QString description = TableDescription(table.Form());
  if (description == lastDescription) return;
  lastDescription = description;
  QAccessibleEvent event(&table, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}
