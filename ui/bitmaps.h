// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include <array>
#include <map>
#include <memory>
#include <utility>

class QPainter;
class QSvgRenderer;
struct Card;

// The program-wide table of the bitmaps 1 to 29: cards 1..20, Joker 21, card back 22,
// portraits 23..27, money 28, envelope 29. The pictures are vector art compiled in as
// ":/art/<id>.svg", parsed on their first draw (the cards wait for the first deal, the
// envelope for the About box); they are rendered at the target's device pixel ratio
// so they stay sharp on scaled screens, and each rendering is kept for the next paint.
class TBitmaps {
 public:
  static constexpr int First = 1, Last = 29;

  // Checks the entries in ascending order; a missing resource throws
  // std::runtime_error naming it. The tests parse every compiled-in picture; one
  // that would not parse draws nothing.
  TBitmaps();
  ~TBitmaps();
  TBitmaps(const TBitmaps&) = delete;
  TBitmaps& operator=(const TBitmaps&) = delete;

  // Logical size in device-independent pixels; invalid for ids outside First..Last.
  QSize Size(int id) const;

  // Ids outside First..Last draw nothing. A scale other than 1 draws the picture that
  // much larger or smaller, rendered at that size so it stays sharp.
  void Draw(QPainter& painter, int id, QPoint topLeft, qreal scale = 1.0) const;

  // A null pixmap for ids outside First..Last.
  QPixmap Pixmap(int id, qreal devicePixelRatio) const;

  // The program's icon, one for every window: rendered on demand at the size asked
  // for and kept. It offers the platform the small sizes a window icon needs; the
  // desktop takes larger ones from the installed icon theme.
  static QIcon AppIcon();

 private:
  QSvgRenderer& Renderer(int id) const;

  mutable std::array<std::unique_ptr<QSvgRenderer>, Last + 1> renderers_;
  mutable std::map<std::pair<int, qreal>, QPixmap> rendered_;
  // The last scaled rendering of each picture: a table that grows needs one size at a time.
  mutable std::map<int, QPixmap> renderedScaled_;
};

// Id of a card's picture: 1..20 by suit and rank, 21 for the Joker.
int CardBitmapId(const Card& card);
