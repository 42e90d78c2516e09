// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/network/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace {
// Encodes text with libqrencode and copies its square grid of modules into a grayscale image,
// shifted by the quiet zone.
constexpr int QuietZone = 4;
}  // namespace

QImage QrCodeImage(const std::string& text) {
  // Version 0 lets the library choose the smallest fitting size; the pointer frees the code on
  // every return.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) return {};
  const int side = code->width + 2 * QuietZone;
  QImage image(side, side, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // The lowest bit of each module says dark.
      if (code->data[y * code->width + x] & 1) image.setPixelColor(x + QuietZone, y + QuietZone, Qt::black);
    }
  }
  return image;
}
