// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_geometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/window_placement.h"

// Left and Top are the frame's top left corner, Width and Height the window's own area:
// what the window placement takes.
bool RestoreWindowGeometry(QWidget& window, const std::optional<TWindowGeometry>& saved) {
  if (!saved) return false;
  const QRect place(saved->Left, saved->Top, saved->Width, saved->Height);
  const auto screens = QGuiApplication::screens();
  const bool fits = std::any_of(screens.begin(), screens.end(), [&place](const QScreen* screen) {
    return screen->availableGeometry().contains(place);
  });
  if (!fits || place.width() < window.minimumWidth() || place.height() < window.minimumHeight()) return false;
  PlaceOnScreen(window, place.topLeft(), place.size());
  if (saved->Maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  return true;
}

TWindowGeometry CurrentWindowGeometry(const QWidget& window) {
  const bool maximized = window.isMaximized();
  const QRect own = maximized ? window.normalGeometry() : window.geometry();
  // The frame's corner lies as far from the window's own area as it does now.
  const QPoint corner = own.topLeft() - (window.geometry().topLeft() - window.frameGeometry().topLeft());
  return {corner.x(), corner.y(), own.width(), own.height(), maximized};
}
