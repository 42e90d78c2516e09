// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bitmaps.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QtMath>

#include <stdexcept>

namespace {

// Surfaces are filled with this colour before drawing, so a pixel that still equals it afterwards
// was not painted.
const QColor Table(0, 128, 0);

// Converting to one fixed format lets the tests compare alpha, colours and raw bytes without
// depending on how the platform stores a pixmap.
QImage ImageOf(const TBitmaps& bitmaps, int id, qreal dpr) {
  return bitmaps.Pixmap(id, dpr).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A painted surface of the given logical size and scale, filled with the table's green.
QImage Surface(QSize logical, qreal dpr) {
  // The image is allocated in device pixels, rounded up, and then told its scale, so a painter on
  // it works in logical coordinates: 90 x 110 at scale 2 becomes 180 x 220 pixels.
  QImage image(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr), QImage::Format_ARGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Table);
  return image;
}

// Both colour tests demand full opacity and leave a wide gap between them, so blended edge pixels
// count as neither red nor black.
bool IsRed(QColor c) { return c.alpha() == 255 && c.red() > 150 && c.green() < 90 && c.blue() < 90; }
bool IsBlack(QColor c) { return c.alpha() == 255 && c.red() < 70 && c.green() < 70 && c.blue() < 70; }

}  // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first to supply the rows for its namesake. All tests share the one Bitmaps member, so
// pictures rendered by an earlier test may already be kept when a later one asks for them.
class BitmapsTest : public QObject {
  Q_OBJECT

  TBitmaps Bitmaps;

 private slots:
  void everyIdLoadsWithItsSize_data();
  void everyIdLoadsWithItsSize();
  void idsOutsideTheTableGiveNothing();
  void rendersAtTheDevicePixelRatio_data();
  void rendersAtTheDevicePixelRatio();
  void drawFillsTheDevicePixelsOfAScaledSurface();
  void drawCopiesTheRenderingForTheSurfaceScale_data();
  void drawCopiesTheRenderingForTheSurfaceScale();
  void cardsAreOpaqueInsideTheirRoundedCorners();
  void portraitsAndIconsHaveTransparentCorners();
  void cornerIndexHasTheSuitColour_data();
  void cornerIndexHasTheSuitColour();
  void distinctIdsGiveDistinctPictures();
  void renderingIsKeptPerScale();
  void appIconIsASquarePicture();
  void appIconIsSharedAndOffersSmallSizes();
  void missingResourceIsNamedInTheError();
};

void BitmapsTest::everyIdLoadsWithItsSize_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QSize>("size");
  // Ids up to 22 have the size of a card; the remaining ones are 32 x 32 squares.
  for (int id = TBitmaps::First; id <= TBitmaps::Last; ++id)
    QTest::addRow("%d", id) << id << (id <= 22 ? QSize(71, 96) : QSize(32, 32));
}

void BitmapsTest::everyIdLoadsWithItsSize() {
  QFETCH(int, id);
  QFETCH(QSize, size);
  QCOMPARE(Bitmaps.Size(id), size);
  const QPixmap pixmap = Bitmaps.Pixmap(id, 1.0);
  QCOMPARE(pixmap.size(), size);
  QVERIFY(!pixmap.toImage().isNull());
}

void BitmapsTest::idsOutsideTheTableGiveNothing() {
  // 0 and 30 lie directly outside the ids in use, so an error of one at either end of the range
  // shows here.
  for (int id : {-1, 0, 30, 100}) {
    QVERIFY(!Bitmaps.Size(id).isValid());
    QVERIFY(Bitmaps.Pixmap(id, 1.0).isNull());
    QImage surface = Surface({80, 100}, 1.0);
    // The copy shares its pixels with the surface until something paints on it; painting then
    // detaches the surface and leaves this copy as it was.
    const QImage before = surface;
    QPainter painter(&surface);
    Bitmaps.Draw(painter, id, {0, 0});
    painter.end();
    QCOMPARE(surface, before);
  }
}

void BitmapsTest::rendersAtTheDevicePixelRatio_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<qreal>("dpr");
  QTest::addColumn<QSize>("device");
  QTest::newRow("card at 1") << 1 << 1.0 << QSize(71, 96);
  // A fractional size rounds up: 71 x 1.5 = 106.5 gives 107 pixels, while 96 x 1.5 is exactly 144.
  QTest::newRow("card at 1.5") << 1 << 1.5 << QSize(107, 144);
  QTest::newRow("card at 2") << 20 << 2.0 << QSize(142, 192);
  QTest::newRow("back at 2") << 22 << 2.0 << QSize(142, 192);
  QTest::newRow("portrait at 2") << 23 << 2.0 << QSize(64, 64);
  QTest::newRow("money at 1.25") << 28 << 1.25 << QSize(40, 40);
}

void BitmapsTest::rendersAtTheDevicePixelRatio() {
  QFETCH(int, id);
  QFETCH(qreal, dpr);
  QFETCH(QSize, device);
  const QPixmap pixmap = Bitmaps.Pixmap(id, dpr);
  QCOMPARE(pixmap.size(), device);
  QCOMPARE(pixmap.devicePixelRatio(), dpr);
}

void BitmapsTest::drawFillsTheDevicePixelsOfAScaledSurface() {
  // A card drawn at logical (5, 5) on a surface of scale 2 covers device pixels
  // 10..151 x 10..201: its border reaches the last of them and nothing lies beyond.
  QImage surface = Surface({90, 110}, 2.0);
  QPainter painter(&surface);
  Bitmaps.Draw(painter, 2, {5, 5});
  // Painting must be finished before the pixels are read.
  painter.end();
  // The right edge lies at (5 + 71) x 2 = 152, so 151 is the last painted column; the bottom edge
  // at (5 + 96) x 2 = 202 makes 201 the last row.
  QVERIFY(QColor(surface.pixel(151, 100)) != Table);
  QCOMPARE(QColor(surface.pixel(152, 100)), Table);
  QVERIFY(QColor(surface.pixel(80, 201)) != Table);
  QCOMPARE(QColor(surface.pixel(80, 202)), Table);
  // Column 9, like row 9 below, lies just before the card's first pixel at 5 x 2 = 10.
  QCOMPARE(QColor(surface.pixel(9, 100)), Table);
  QCOMPARE(QColor(surface.pixel(80, 9)), Table);
}

void BitmapsTest::drawCopiesTheRenderingForTheSurfaceScale_data() {
  QTest::addColumn<qreal>("dpr");
  QTest::newRow("1") << 1.0;
  QTest::newRow("1.5") << 1.5;
  QTest::newRow("2") << 2.0;
}

void BitmapsTest::drawCopiesTheRenderingForTheSurfaceScale() {
  // Pixel for pixel the picture rendered for that scale, not a blurred enlargement.
  QFETCH(qreal, dpr);
  for (int id : {9, 22, 25}) {
    // The rendering and the surface use the same premultiplied format, and the surface starts
    // transparent, so drawing changes no value and the images can be compared exactly.
    const QImage rendered = Bitmaps.Pixmap(id, dpr).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage surface(rendered.size(), QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(dpr);
    surface.fill(Qt::transparent);
    QPainter painter(&surface);
    Bitmaps.Draw(painter, id, {0, 0});
    painter.end();
    surface.setDevicePixelRatio(dpr);
    QVERIFY2(surface == rendered, qPrintable(QString::number(id)));
  }
}

void BitmapsTest::cardsAreOpaqueInsideTheirRoundedCorners() {
  // Only the rounding of the corners (4 logical pixels) may let the table show through.
  for (qreal dpr : {1.0, 2.0}) {
    // The allowance grows with the scale: 4 device pixels at scale 1, 8 at scale 2.
    const int corner = qCeil(4 * dpr);
    for (int id = 1; id <= 22; ++id) {
      const QImage image = ImageOf(Bitmaps, id, dpr);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const bool inCornerX = x < corner || x >= image.width() - corner;
          const bool inCornerY = y < corner || y >= image.height() - corner;
          // Only the four corner squares are skipped. A pixel near one edge alone, such as x = 2,
          // y = 50, must still be opaque.
          if (inCornerX && inCornerY) continue;
          if (qAlpha(image.pixel(x, y)) != 255)
            QFAIL(qPrintable(
                QStringLiteral("card %1 at scale %2 is see-through at %3,%4").arg(id).arg(dpr).arg(x).arg(y)));
        }
      }
      // The outermost pixel must be fully transparent, so a card with square corners fails too.
      QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
  }
}

void BitmapsTest::portraitsAndIconsHaveTransparentCorners() {
  for (int id = 23; id <= 29; ++id) {
    const QImage image = ImageOf(Bitmaps, id, 2.0);
    const int last = image.width() - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
      QVERIFY2(qAlpha(image.pixel(corner)) == 0, qPrintable(QString::number(id)));
    // At scale 2 the square has 64 x 64 = 4096 pixels, so more than 819 of them must be fully
    // opaque; a nearly empty picture would pass the corner check but fail here.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    // The picture itself is solid and covers a good part of its square.
    QVERIFY2(opaque > image.width() * image.height() / 5, qPrintable(QString::number(id)));
  }
}

void BitmapsTest::cornerIndexHasTheSuitColour_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<bool>("red");
  const char* suits[] = {"clubs", "diamonds", "hearts", "spades"};
  const char* ranks[] = {"Ace", "Ten", "Jack", "Queen", "King"};
  // Ids run through the five ranks of one suit before the next: the ace of clubs is 0 x 5 + 0 + 1
  // = 1 and the king of spades 3 x 5 + 4 + 1 = 20. The red suits therefore take ids 6 to 15.
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 5; ++rank)
      QTest::addRow("%s of %s", ranks[rank], suits[suit]) << suit * 5 + rank + 1 << (suit == 1 || suit == 2);
}

void BitmapsTest::cornerIndexHasTheSuitColour() {
  // The top-left strip is what stays visible of a card covered in a fanned hand.
  QFETCH(int, id);
  QFETCH(bool, red);
  const QImage image = ImageOf(Bitmaps, id, 1.0);
  int redPixels = 0, blackPixels = 0;
  // The strip starts a little inside the card and spans x 1 to 11 and y 3 to 24, which keeps the
  // outermost border pixels out of the count.
  for (int y = 3; y < 25; ++y) {
    for (int x = 1; x < 12; ++x) {
      const QColor c = image.pixelColor(x, y);
      redPixels += IsRed(c);
      blackPixels += IsBlack(c);
    }
  }
  QVERIFY(red ? redPixels > 15 : blackPixels > 15);
  // Not one pixel of the opposite colour is allowed, so an index with the right colour but a wrong
  // suit sign beside it fails as well.
  QCOMPARE(red ? blackPixels : redPixels, 0);
}

void BitmapsTest::distinctIdsGiveDistinctPictures() {
  QSet<QByteArray> seen;
  for (int id = TBitmaps::First; id <= TBitmaps::Last; ++id) {
    const QImage image = ImageOf(Bitmaps, id, 1.0);
    // The byte array takes its own copy of the pixels, so it stays valid in the set after the
    // image is gone.
    const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    QVERIFY2(!seen.contains(bytes), qPrintable(QStringLiteral("picture %1 repeats another").arg(id)));
    seen.insert(bytes);
  }
}

void BitmapsTest::renderingIsKeptPerScale() {
  // Equal cache keys mean that both calls returned the same pixmap data; a second rendering would
  // carry a new key.
  QCOMPARE(Bitmaps.Pixmap(7, 2.0).cacheKey(), Bitmaps.Pixmap(7, 2.0).cacheKey());
  QVERIFY(Bitmaps.Pixmap(7, 1.0).cacheKey() != Bitmaps.Pixmap(7, 2.0).cacheKey());
}

void BitmapsTest::appIconIsASquarePicture() {
  const QIcon icon = TBitmaps::AppIcon();
  QVERIFY(!icon.isNull());
  // 256 is larger than any size the icon offers, yet the picture must come back at the full size
  // requested.
  for (int side : {16, 32, 256}) {
    const QImage image = icon.pixmap(side, side).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
  }
}

void BitmapsTest::appIconIsSharedAndOffersSmallSizes() {
  // Each window hands every size on offer to the window system as it is created.
  const QIcon icon = TBitmaps::AppIcon();
  // Two separate calls must return the same icon data instead of building it anew for each window.
  QCOMPARE(icon.cacheKey(), TBitmaps::AppIcon().cacheKey());
  const QList<QSize> sizes = icon.availableSizes();
  QVERIFY(sizes.contains(QSize(16, 16)));
  QVERIFY(sizes.contains(QSize(32, 32)));
  for (const QSize size : sizes)
    QVERIFY2(size.width() <= 48 && size.height() <= 48, qPrintable(QString::number(size.width())));
  // A size is rendered once.
  QCOMPARE(icon.pixmap(32, 32).cacheKey(), icon.pixmap(32, 32).cacheKey());
}

void BitmapsTest::missingResourceIsNamedInTheError() {
  // Unregistering the resource makes its files unreachable, so constructing another TBitmaps has
  // to fail.
  Q_CLEANUP_RESOURCE(art);
  QString message;
  try {
    TBitmaps broken;
  } catch (const std::runtime_error& error) {
    message = QString::fromUtf8(error.what());
  }
  // The resource is registered again before anything is checked, because a failed check returns
  // from the test at once and would leave later code without its pictures.
  Q_INIT_RESOURCE(art);
  // If nothing was thrown, message is still empty and this check fails, so it covers both the
  // exception and its text.
  QVERIFY2(message.contains(":/art/1.svg"), qPrintable(message));
  TBitmaps restored;
  QCOMPARE(restored.Size(1), QSize(71, 96));
}

// The macro creates the application object before the test object, which pixmaps need. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(BitmapsTest)
#include "bitmaps_test.moc"
