// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Where a window of the program goes: inside the available area of its screen, frame
// included, wherever it fits. A window that reaches past the area is moved onto it and, where
// it can shrink, made smaller rather than moved back; one that still does not fit lies at the
// area's top left, so that its title bar and menus stay on the screen.
//
// wanted is the window's own area (without the frame) as it asks for it, frame the sizes of
// the frame around it, minimum its least size. The answer is the window's own area.
QRect FitWindow(const QRect& available, const QMargins& frame, const QRect& wanted, QSize minimum);

// The window's own area of the given size whose frame is centred on over.
QRect CentredWindow(const QRect& over, const QMargins& frame, QSize size);

enum class TWindowPlace {
  CentredOnScreen,  // the main window
  CentredOnParent,  // the dialogs, over the window they belong to
  AsPlaced,         // where PlaceOnScreen puts it
};

// Places a top-level window on its screen with FitWindow, and keeps it there: each time it is shown,
// and again once the window manager has put its frame round it (the frame is known only
// after the window was shown; until then it is expected to be that of the program's other
// windows). A window whose least size depends on its screen gets fitLeastSize: before each
// placing it receives the room for the window's own area (the available area less the
// frame) and sets the least size for it.
void KeepOnScreen(QWidget& window, TWindowPlace place, std::function<void(QSize room)> fitLeastSize = {});

// Places the window with its frame's top left corner at corner and its own area of the size,
// as far as its screen lets it, and keeps it on the screen, there also when shown again.
void PlaceOnScreen(QWidget& window, QPoint corner, QSize size);

// A shown window placed again where it is, its least size fitted anew: after its size or its
// menus changed.
void PlaceAgain(QWidget& window);
