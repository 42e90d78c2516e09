// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtMath>
#include <vector>

class QWidget;

// Where the classic table is shown: its coordinates scaled by Factor from Origin.
struct TTableScale {
  qreal Factor = 1.0;
  QPoint Origin;

  int Length(int classic) const { return qRound(classic * Factor); }
  QPoint Map(QPoint classic) const { return Origin + QPoint(Length(classic.x()), Length(classic.y())); }
  QRect Map(const QRect& classic) const {
    return {Map(classic.topLeft()), QSize(Length(classic.width()), Length(classic.height()))};
  }
  friend bool operator==(const TTableScale&, const TTableScale&) = default;
};

// The controls of the table with their places and font sizes on the classic table; each is
// shown at the present scale. A control within another (the panel's buttons) keeps its
// place within it, which scales with the table.
class TTablePlacements {
 public:
  explicit TTablePlacements(const QWidget& table) : table_(table) {}

  // Takes the control's present place and font size as its classic ones. A label has no
  // classic size: it sizes itself to its text.
  void Remember(QWidget* control, bool sizesItself);
  // The classic place: the position within its parent, and the size.
  QRect Classic(const QWidget* control) const;
  // Moves the control to a new classic position, shown at the present scale.
  void MoveTo(QWidget* control, QPoint classic);

  const TTableScale& Scale() const { return scale_; }
  // Shows every control at the new scale.
  void SetScale(const TTableScale& scale);

 private:
  struct Placement {
    QWidget* Control;
    QPoint Position;
    QSize Size;  // empty for a control that sizes itself
    int FontPixels;
  };

  void Show(const Placement& placement) const;

  const QWidget& table_;
  std::vector<Placement> placements_;
  TTableScale scale_;
};
