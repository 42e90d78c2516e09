// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QColor;
class QWidget;

// The colour the window system fills a shown window with where the program does not draw.
// At a scale such as 3 a window of 1600 device pixels is 533 of the program's, drawn on
// 1599: without a colour of its own, the last column would keep whatever the screen showed
// there before (a card of the table as it was before it was maximised). Only on X11.
void SetWindowBackground(QWidget& window, const QColor& colour);
