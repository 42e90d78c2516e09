// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/motion_drawing.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ui/bitmaps.h"
#include "ui/table_motion.h"
#include "ui/table_placement.h"
#include "ui/timings.h"

namespace {
// Turns the queue of table moves into what shows at one moment. HandInMotion and PotInMotion tell
// how the hands and the pot's number differ from rest, DrawMoving paints what flies, and
// MovingArea gives the region to repaint. The front move is the running one and supplies the time;
// the moves behind it count as standing at time 0. Positions are worked out on the classic table
// and go through Shown to reach table pixels. Drawing and area share CardInFlight, MoneyInFlight
// and RingOf, so what is painted stays inside what is repainted.
constexpr int CardsInHand = 3;
constexpr int CardBack = 22;
constexpr int Money = 28;
constexpr QPoint CardStep(14, 4);
// Three cards of 71 by 96, each one CardStep further, cover 99 by 104. A change to CardStep or
// CardsInHand has to be carried over here by hand.
constexpr QSize HandSize(71 + 2 * 14, 96 + 2 * 4);
constexpr QColor PotColour(255, 255, 0);
// Antialiased edges reach a little beyond a picture.
constexpr int Margin = 2;

// The running move's time, 0 for a move that waits.
int TimeOf(const TTableMotion& motion, const TMove& move) {
  // Compares addresses, so move must be a reference into motion.Moves(); a copy of the running
  // move would count as waiting.
  return &move == &motion.Moves().front() ? motion.Elapsed() : 0;
}

// A move without a duration counts as finished, which also avoids dividing by zero.
qreal Progress(int time, int duration) { return duration > 0 ? std::clamp(qreal(time) / duration, 0.0, 1.0) : 1.0; }

QPointF Between(QPointF from, QPointF to, qreal progress) { return from + (to - from) * progress; }

QPointF Centre(QPoint topLeft, QSize size) { return QPointF(topLeft) + QPointF(size.width(), size.height()) / 2; }

// The factor applies before the origin: classic (10, 20) at factor 2 with origin (5, 0) lands on
// (25, 40).
QPointF Shown(const TTableScale& scale, QPointF classic) { return QPointF(scale.Origin) + classic * scale.Factor; }

QRectF Shown(const TTableScale& scale, const QRectF& classic) {
  return {Shown(scale, classic.topLeft()), classic.size() * scale.Factor};
}

// Rounds outwards to whole pixels before adding the margin, so fractional edges are covered too.
QRect Padded(const QRectF& area) { return area.toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin); }

// The cards of a deal, dealt one after another so that the last lands as the move ends.
struct TDealtCard {
  int Seat;
  int Slot;
  int Start;  // milliseconds into the move
};

// Spreads the starts evenly over the time left after one flight. With 6 cards, a move of 1000 ms
// and a flight of 250 ms, they leave 150 ms apart, and the last starts at 750 and lands at 1000. A
// move no longer than CardFlight starts all its cards at 0.
int CardStart(const TMove& move, int card) {
  const int cards = static_cast<int>(move.Seats.size()) * CardsInHand;
  const int flight = std::min(CardFlight, move.Duration);
  return cards > 1 ? card * (move.Duration - flight) / (cards - 1) : 0;
}

// Each seat gets its whole hand before the next one: card 4 is slot 1 of the second seat in the
// list.
template <class Visit>
void ForEachDealtCard(const TMove& move, Visit&& visit) {
  for (std::size_t i = 0; i < move.Seats.size() * CardsInHand; ++i) {
    const int card = static_cast<int>(i);
    visit(TDealtCard{move.Seats[i / CardsInHand], card % CardsInHand, CardStart(move, card)});
  }
}

int Flight(const TMove& move) { return std::min(CardFlight, move.Duration); }

bool ValidSeat(int seat) { return seat >= 0 && seat < 5; }

// Where a card in flight is, classic top-left; none before it leaves or after it lands.
std::optional<QPointF> CardInFlight(const TMove& move, const TDealtCard& card, int time, const TMovePlaces& places) {
  // The landing moment is excluded here and counted as landed in HandInMotion, so a card is never
  // shown twice or missing between flight and hand. The seat checks guard the array lookups below.
  if (time < card.Start || time >= card.Start + Flight(move) || !ValidSeat(card.Seat) || !ValidSeat(move.Seat)) {
    return std::nullopt;
  }
  const QSize size(71, 96);
  // Puts the card's centre on the portrait's centre: a portrait at (100, 50) has its centre at
  // (116, 66), so the card's top-left starts at (80.5, 18).
  const QPointF from = Centre(places.Portraits[static_cast<std::size_t>(move.Seat)], QSize(32, 32)) -
                       QPointF(size.width(), size.height()) / 2;
  const QPointF to = QPointF(places.Hands[static_cast<std::size_t>(card.Seat)] + CardStep * card.Slot);
  const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(Progress(time - card.Start, Flight(move)));
  return Between(from, to, eased);
}

// A payment or the pot on its way: the money picture with its number beside it.
struct TMoneyInFlight {
  QPointF TopLeft;  // of the money picture, classic
  QString Number;
};

// A payment travels from seat to pot with its own amount, a won pot the other way with the pot's
// text. Other kinds, a payment of nothing and a seat out of range give no picture.
std::optional<TMoneyInFlight> MoneyInFlight(const TMove& move, int time, const TMoveLook& look) {
  const QPointF pot(look.Places.Pot);
  const qreal eased = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(Progress(time, move.Duration));
  if (!ValidSeat(move.Seat)) return std::nullopt;
  const QPointF seat(look.Places.Portraits[static_cast<std::size_t>(move.Seat)]);
  if (move.Kind == TMoveKind::Payment && move.Amount > 0)
    return TMoneyInFlight{Between(seat, pot, eased), QString::number(move.Amount)};
  if (move.Kind == TMoveKind::PotWon) return TMoneyInFlight{Between(pot, seat, eased), look.PotText};
  return std::nullopt;
}

QRectF MoneyArea(const TMoneyInFlight& money, const TMoveLook& look) {
  const QRectF picture = Shown(look.Scale, QRectF(money.TopLeft, QSizeF(32, 32)));
  // PotFont is already at the table's scale, so the measured text width is not scaled again.
  const QRectF text(picture.topRight(),
                    QSizeF(QFontMetrics(look.PotFont).horizontalAdvance(money.Number) + Margin, picture.height()));
  return picture | text;
}

// The ring round a pot kept for a Svara: it swells and fades twice.
struct TRing {
  QPointF Centre;
  qreal Radius;
  qreal Opacity;
};

TRing RingOf(const TMove& move, int time, const TMoveLook& look) {
  const qreal progress = Progress(time, move.Duration);
  // The sine runs through two periods from its lowest point: swell is 0 at progress 0, 0.5 and 1,
  // and 1 at 0.25 and 0.75. The radius thus goes from 22 to 30 classic units while the opacity
  // falls from 1.0 to 0.4.
  const qreal swell = qSin(progress * 2 * M_PI * 2 - M_PI / 2) * 0.5 + 0.5;
  return {Shown(look.Scale, Centre(look.Places.Pot, QSize(32, 32))), (22 + 8 * swell) * look.Scale.Factor,
          1.0 - 0.6 * swell};
}

QRectF RingArea(const TRing& ring, qreal pen) {
  const qreal reach = ring.Radius + pen;
  return {ring.Centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)};
}

qreal RingPen(const TTableScale& scale) { return 3 * scale.Factor; }

// Indexes Hands without a check, so callers test ValidSeat first.
QRectF HandArea(int seat, const TMoveLook& look) {
  return Shown(look.Scale, QRectF(look.Places.Hands[static_cast<std::size_t>(seat)], HandSize));
}

QRectF CardArea(QPointF topLeft, const TMoveLook& look) { return Shown(look.Scale, QRectF(topLeft, QSizeF(71, 96))); }
}  // namespace

// Combines every queued move that names the seat: the fewest cards, the narrowest width, and face
// down if one move says so. While a deal runs with a turn waiting behind it, the landed cards
// therefore show face down at full width.
THandInMotion HandInMotion(const TTableMotion& motion, int seat) {
  THandInMotion hand;
  for (const TMove& move : motion.Moves()) {
    if (std::find(move.Seats.begin(), move.Seats.end(), seat) == move.Seats.end()) continue;
    const int time = TimeOf(motion, move);
    if (move.Kind == TMoveKind::Deal) {
      int landed = 0;
      ForEachDealtCard(move, [&](const TDealtCard& card) {
        if (card.Seat == seat && time >= card.Start + Flight(move)) ++landed;
      });
      hand.Cards = std::min(hand.Cards, landed);
    } else if (move.Kind == TMoveKind::Turn) {
      const qreal progress = Progress(time, move.Duration);
      hand.FaceDown = hand.FaceDown || progress < 0.5;
      // The width shrinks to nothing at half time, just when FaceDown switches, so the change of
      // side is not seen.
      hand.Width = std::min(hand.Width, qAbs(qCos(progress * M_PI)));
    }
  }
  return hand;
}

std::optional<int64_t> PotInMotion(const TTableMotion& motion) {
  if (!motion.Running()) return std::nullopt;
  const TMove& move = motion.Moves().front();
  if (move.Kind != TMoveKind::Payment) return std::nullopt;
  const qreal progress = Progress(motion.Elapsed(), move.Duration);
  // Counts up evenly and rounds down: 100 before and a payment of 50 show 125 at half time, and
  // the full 150 only at the end.
  return int64_t{move.PotBefore} + qFloor(move.Amount * progress);
}

void DrawMoving(QPainter& painter, const TTableMotion& motion, const TMoveLook& look) {
  if (!motion.Running()) return;
  const TMove& move = motion.Moves().front();
  const int time = motion.Elapsed();
  switch (move.Kind) {
    case TMoveKind::Deal:
      ForEachDealtCard(move, [&](const TDealtCard& card) {
        if (const auto at = CardInFlight(move, card, time, look.Places)) {
          look.Bitmaps.Draw(painter, CardBack, Shown(look.Scale, *at).toPoint(), look.Scale.Factor);
        }
      });
      break;
    case TMoveKind::Payment:
    case TMoveKind::PotWon:
      if (const auto money = MoneyInFlight(move, time, look)) {
        const QRectF area = MoneyArea(*money, look);
        look.Bitmaps.Draw(painter, Money, area.topLeft().toPoint(), look.Scale.Factor);
        painter.save();
        painter.setFont(look.PotFont);
        painter.setPen(PotColour);
        // The picture is square and as high as the area, so the area's height is also the offset
        // to where the number starts.
        painter.drawText(area.adjusted(area.height(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, money->Number);
        painter.restore();
      }
      break;
    case TMoveKind::PotKept: {
      const TRing ring = RingOf(move, time, look);
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setOpacity(ring.Opacity);
      painter.setPen(QPen(PotColour, RingPen(look.Scale)));
      painter.drawEllipse(ring.Centre, ring.Radius, ring.Radius);
      painter.restore();
      break;
    }
    case TMoveKind::Turn:
      break;  // the hands themselves turn
  }
}

QRegion MovingArea(const TTableMotion& motion, const TMoveLook& look) {
  QRegion area;
  for (const TMove& move : motion.Moves()) {
    const int time = TimeOf(motion, move);
    switch (move.Kind) {
      case TMoveKind::Deal:
        for (const int seat : move.Seats) {
          // Asks about the whole queue, not just this move, so hands still waiting for their deal
          // are included.
          if (ValidSeat(seat) && HandInMotion(motion, seat).Cards < CardsInHand) area += Padded(HandArea(seat, look));
        }
        ForEachDealtCard(move, [&](const TDealtCard& card) {
          if (const auto at = CardInFlight(move, card, time, look.Places)) area += Padded(CardArea(*at, look));
        });
        break;
      case TMoveKind::Turn:
        for (const int seat : move.Seats) {
          if (ValidSeat(seat)) area += Padded(HandArea(seat, look));
        }
        break;
      case TMoveKind::Payment:
      case TMoveKind::PotWon:
        // A waiting payment would yield a position at time 0, but DrawMoving paints only the front
        // move, so only that one adds its area.
        if (const auto money = MoneyInFlight(move, time, look); money && &move == &motion.Moves().front()) {
          area += Padded(MoneyArea(*money, look));
        }
        break;
      case TMoveKind::PotKept:
        if (&move == &motion.Moves().front()) {
          const TRing ring = RingOf(move, time, look);
          area += Padded(RingArea(ring, RingPen(look.Scale)));
        }
        break;
    }
  }
  return area;
}
