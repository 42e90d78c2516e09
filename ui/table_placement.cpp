// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_placement.h"

#include <QWidget>
#include <algorithm>

namespace {
// The placement of a control that was remembered.
template <class Placements>
auto& Find(Placements& placements, const QWidget* control) {
  // The control must have gone through Remember before: there is no result for an unknown one.
  return *std::find_if(placements.begin(), placements.end(),
                       [control](const auto& placement) { return placement.Control == control; });
}
}  // namespace

void TTablePlacements::Remember(QWidget* control, bool sizesItself) {
  // The font must be set in pixels, as pixelSize gives -1 for one set in points.
  placements_.push_back(
      {control, control->pos(), sizesItself ? QSize() : control->size(), control->font().pixelSize()});
}

QRect TTablePlacements::Classic(const QWidget* control) const {
  const Placement& placement = Find(placements_, control);
  return {placement.Position, placement.Size};
}

void TTablePlacements::MoveTo(QWidget* control, QPoint classic) {
  Placement& placement = Find(placements_, control);
  placement.Position = classic;
  Show(placement);
}

void TTablePlacements::SetScale(const TTableScale& scale) {
  if (scale == scale_) return;
  scale_ = scale;
  for (const Placement& placement : placements_) Show(placement);
}

void TTablePlacements::Show(const Placement& placement) const {
  QWidget& control = *placement.Control;
  QFont font = control.font();
  font.setPixelSize(scale_.Length(placement.FontPixels));
  control.setFont(font);
  // A direct child of the table is shifted by the origin too; a nested control is only scaled, as
  // its parent has already moved. With factor 2 and origin (10, 0), position (5, 5) becomes (20,
  // 10) on the table but (10, 10) inside a panel.
  const TTableScale within = control.parentWidget() == &table_ ? scale_ : TTableScale{scale_.Factor, {}};
  const QRect place = within.Map(QRect(placement.Position, placement.Size));
  if (placement.Size.isEmpty()) {
    control.move(place.topLeft());
    // The scaled font is already set, so the control fits its text at the new size.
    control.adjustSize();
  } else {
    control.setGeometry(place);
  }
}
