// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

namespace {
// Builds both font families through one helper that sets sizes in pixels, so the text does not
// grow with the screen's dots per inch.
QFont MakeFont(const char* family, int pixelSize, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}
}  // namespace

QFont SansFont(int pixelSize, bool bold) { return MakeFont("DejaVu Sans", pixelSize, bold); }

QFont FixedFont(int pixelSize, bool bold) { return MakeFont("DejaVu Sans Mono", pixelSize, bold); }
