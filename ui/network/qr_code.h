// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <string>

// The QR code of text (libqrencode, error correction M), one pixel a module, black on
// white with the quiet zone of four modules around it; a null image when text does not fit.
QImage QrCodeImage(const std::string& text);
