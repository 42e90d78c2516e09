// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bitmaps.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <algorithm>
#include <stdexcept>

#include "engine/card.h"

namespace {

// Turns the compiled-in SVG pictures into pixmaps and paints them. Draw and Pixmap check the id,
// take the picture's parser from Renderer and pass it to the shared Render function, whose results
// are kept for later paints. These caches are filled from const methods without any lock, so one
// object must not be used by several threads at once. The application icon goes its own way,
// through an icon engine with a separate parser and cache.
constexpr QSize CardSize(71, 96);
constexpr QSize IconSize(32, 32);
constexpr int LastCard = 22;

bool InRange(int id) { return id >= TBitmaps::First && id <= TBitmaps::Last; }

QString PicturePath(int id) { return QStringLiteral(":/art/%1.svg").arg(id); }

QPixmap Render(QSvgRenderer& renderer, QSize logical, qreal dpr) {
  // Rounded up so that no edge is cut off: a width of 71 at ratio 1.25 is 88.75, which needs 89
  // device pixels.
  const QSize device(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr));
  QImage image(device, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the background must be cleared before painting.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image it paints on is moved away.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, logical.width() * dpr, logical.height() * dpr));
  }
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  // With the ratio set, the pixmap is drawn at its logical size rather than at its larger device
  // size.
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// rendered_ per size rather than left to an icon-engine plugin, which may be absent.
// Window icons travel to the window system with every window, all sizes on offer at
// once: only the small ones are offered.
class TAppIconEngine final : public QIconEngine {
 public:
  // The copy starts with no parser and an empty cache and renders again on demand.
  QIconEngine* clone() const override { return new TAppIconEngine; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
  }

  // The picture is square: the largest square that fits.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize square = actualSize(size, mode, state);
    if (square.isEmpty()) return {};
    // Keyed by the side alone: mode and state are ignored, so a disabled icon looks like an
    // enabled one.
    auto [slot, fresh] = rendered_.try_emplace(square.width());
    if (fresh) {
      if (!Renderer) Renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/art/tarv.svg"));
      slot->second = Render(*Renderer, square, 1.0);
    }
    return slot->second;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap picture = pixmap(rect.size(), mode, state);
    const QRect square(QPoint(), picture.size());
    // Centres the square: in a 40 by 32 rectangle at the origin the side is 32 and the picture
    // starts at x = 4.
    painter->drawPixmap(square.translated(rect.center() - square.center()), picture);
  }

 private:
  std::unique_ptr<QSvgRenderer> Renderer;
  std::map<int, QPixmap> rendered_;
};

}  // namespace

TBitmaps::TBitmaps() {
  for (int id = First; id <= Last; ++id) {
    if (!QFile::exists(PicturePath(id)))
      throw std::runtime_error("Missing picture resource " + PicturePath(id).toStdString());
  }
}

TBitmaps::~TBitmaps() = default;

QSize TBitmaps::Size(int id) const {
  if (!InRange(id)) return {};
  return id <= LastCard ? CardSize : IconSize;
}

QPixmap TBitmaps::Pixmap(int id, qreal devicePixelRatio) const {
  if (!InRange(id)) return {};
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  // The ratio is part of the key, so screens with different scaling each keep their own rendering.
  auto [slot, fresh] = rendered_.try_emplace({id, dpr});
  if (fresh) slot->second = Render(Renderer(id), Size(id), dpr);
  return slot->second;
}

QSvgRenderer& TBitmaps::Renderer(int id) const {
  // The id is the index, which is why the array has Last + 1 slots; callers must have checked the
  // range.
  if (!renderers_[id]) renderers_[id] = std::make_unique<QSvgRenderer>(PicturePath(id));
  return *renderers_[id];
}

void TBitmaps::Draw(QPainter& painter, int id, QPoint topLeft, qreal scale) const {
  if (!InRange(id)) return;
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  if (scale == 1.0) {
    painter.drawPixmap(topLeft, Pixmap(id, dpr));
    return;
  }
  const QSize size(qRound(Size(id).width() * scale), qRound(Size(id).height() * scale));
  QPixmap& scaled = renderedScaled_[id];
  // One scaled rendering is kept per id and replaced when the size or the ratio changes.
  if (scaled.isNull() || scaled.deviceIndependentSize().toSize() != size || scaled.devicePixelRatio() != dpr)
    scaled = Render(Renderer(id), size, dpr);
  painter.drawPixmap(topLeft, scaled);
}

QIcon TBitmaps::AppIcon() {
  static const QIcon icon(new TAppIconEngine);
  return icon;
}

int CardBitmapId(const Card& card) {
  if (card.Rank == RankJoker) return 21;
  // Suit 0 with rank 0 gives 1, and suit 3 with rank 4 gives 3 * 5 + 4 + 1 = 20.
  return card.Suit * 5 + card.Rank + 1;
}
