// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QPainter;
class TBitmaps;
class TTableMotion;
struct TTableScale;

// Where the moves of the table start and end, on the classic table.
struct TMovePlaces {
  std::array<QPoint, 5> Portraits;  // top-left of each seat's portrait
  std::array<QPoint, 5> Hands;      // top-left of each seat's hand
  QPoint Pot;                       // top-left of the money picture under the pot
};

// How a seat's hand is drawn while the moves run.
struct THandInMotion {
  int Cards = 3;          // the cards that have reached the hand, from the first
  bool FaceDown = false;  // the hand has still to turn
  qreal Width = 1.0;      // the part of its width a turning card shows
};

// What the moves leave of a seat's hand: a waiting move shows the table before it.
THandInMotion HandInMotion(const TTableMotion& motion, int seat);

// The pot's number while a payment counts it up.
std::optional<int64_t> PotInMotion(const TTableMotion& motion);

// How the moving things are drawn: the pictures, the table's scale, the pot's look.
struct TMoveLook {
  const TBitmaps& Bitmaps;
  const TTableScale& Scale;
  const TMovePlaces& Places;
  QFont PotFont;  // at the table's scale
  QString PotText;
};

// Draws what is in flight: the cards of a deal, a payment, the pot won or kept.
void DrawMoving(QPainter& painter, const TTableMotion& motion, const TMoveLook& look);

// Where the table, in its own pixels, looks other than at rest: what is in flight and
// the hands that are not complete or turn. A frame repaints this area as it was and is.
QRegion MovingArea(const TTableMotion& motion, const TMoveLook& look);
