#include "ui/window_geometry.h"

#include <QGuiApplication>
#include <algorithm>
#include <QRect>
#include <QScreen>
#include <QWidget>

void RestoreWindowGeometry(QWidget& window, const std::optional<WindowGeometry>& saved) {
  if (!saved) return;
  const QRect place(saved->Left, saved->Top, saved->Width, saved->Height);
  const auto screens = QGuiApplication::screens();
  const bool fits = std::any_of(screens.begin(), screens.end(),
                                [&place](const QScreen* screen) { return screen->availableGeometry().contains(place); });
  if (!fits || place.width() < window.minimumWidth() || place.height() < window.minimumHeight()) return;
  window.setGeometry(place);
  if (saved->Maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

WindowGeometry CurrentWindowGeometry(const QWidget& window) {
  const QRect place = window.isMaximized() ? window.normalGeometry() : window.geometry();
  return {place.x(), place.y(), place.width(), place.height(), window.isMaximized()};
}
