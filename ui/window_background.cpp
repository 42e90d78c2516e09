// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_background.h"

#include <xcb/xcb.h>
#include <QColor>
#include <QGuiApplication>
#include <QWidget>

void SetWindowBackground(QWidget& window, const QColor& colour) {
  // Other platforms (offscreen among them) may offer an X connection of their own, whose
  // windows are not the program's.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !window.testAttribute(Qt::WA_WState_Created)) return;
  // The program's windows have a true-colour visual: the pixel is the colour's RGB.
  const uint32_t pixel = colour.rgb() & 0xFFFFFFu;
  xcb_change_window_attributes(x11->connection(), static_cast<xcb_window_t>(window.winId()), XCB_CW_BACK_PIXEL, &pixel);
  xcb_flush(x11->connection());
}
