// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The layouts name Windows faces; DejaVu covers Cyrillic and stands in for them at the
// same pixel sizes, so the fixed pixel layouts keep their proportions.
QFont SansFont(int pixelSize, bool bold = false);   // for "MS Sans Serif" and "Arial"
QFont FixedFont(int pixelSize, bool bold = false);  // for "Fixedsys"
