// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/page_budget.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "ui/help/page_limits.h"

// Keeps a running account of what one help page costs. The markup's cost is set once per page,
// before any sheet is judged against it; sheets and pictures are charged to totals that each parse
// starts from zero.
std::optional<QString> TPageBudget::StartPage(QStringView html) {
  TTidyPage page = TidyMarkup(html, PageLimits::Depth, PageLimits::Elements);
  page_ = page.Cost;
  Restart();
  if (!IsWithinPageLimits(page_, sheets_)) return std::nullopt;
  return std::move(page.Html);
}

void TPageBudget::Restart() {
  sheets_ = {};
  pictures_ = 0;
  pixels_ = 0;
}

bool TPageBudget::AdmitStyleSheet(QStringView css) {
  // Summed in a copy, so a refused sheet costs nothing and a smaller one after it may still fit.
  TCssWeight sheets = sheets_;
  sheets += MeasureCss(css);
  if (!IsWithinPageLimits(page_, sheets)) return false;
  sheets_ = sheets;
  return true;
}

QImage TPageBudget::ReadPicture(const std::string& bytes) {
  if (pictures_ >= PagePictures) return {};
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  const qint64 pixels = qint64{size.width()} * size.height();
  if (!size.isValid() || size.width() > PictureSide || size.height() > PictureSide || pixels > PicturePixels ||
      pixels_ + pixels > PagePixels) {
    return {};
  }
  // Charged before decoding, so a picture that then fails to decode still uses up budget. Four of
  // 4096 x 1024 fill PagePixels exactly.
  ++pictures_;
  pixels_ += pixels;
  return reader.read();
}
