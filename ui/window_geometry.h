// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "settings/window_geometry.h"

class QWidget;

// The main window's place kept from one run to the next: its frame's corner and its own
// size. A saved place is taken only where the whole window fits on one of the screens
// there are now; otherwise the window stays where the window placement puts it.
// True when the window was placed there (and keeps that place on the screen from now on).
bool RestoreWindowGeometry(QWidget& window, const std::optional<TWindowGeometry>& saved);
// The place to keep: the normal place of a maximised window, with the flag.
TWindowGeometry CurrentWindowGeometry(const QWidget& window);
