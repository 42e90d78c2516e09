// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string>

#include "ui/help/markup_cost.h"

// What one help page may pull in while Qt parses and lays it out: style sheets only as far
// as the parser's work on this page stays within its limit, and pictures only of a sane
// size and number (a planted help file once showed one 5,700 x 5,700 picture twenty times,
// holding the window for most of a minute and gigabytes of memory).
class TPageBudget {
 public:
  static constexpr int PictureSide = 4096;
  static constexpr qint64 PicturePixels = 4 * 1024 * 1024;
  static constexpr std::size_t PagePictures = 32;
  static constexpr qint64 PagePixels = 16 * 1024 * 1024;

  // Starts a page: the page in the plain markup that is measured, to be parsed in its place;
  // nothing when it is beyond the limits before anything is parsed.
  std::optional<QString> StartPage(QStringView html);
  // Starts the same page again for another parse, which pulls in the same again.
  void Restart();

  // A style sheet the page links or imports: false when the parser's work would then go
  // beyond its limit; the sheet is then left out.
  bool AdmitStyleSheet(QStringView css);
  // Reads a picture the page shows, if it is within the budget; its size is read from its
  // header before anything is decoded. A null picture otherwise.
  QImage ReadPicture(const std::string& bytes);

 private:
  TMarkupCost page_;
  TCssWeight sheets_;
  std::size_t pictures_ = 0;
  qint64 pixels_ = 0;
};
