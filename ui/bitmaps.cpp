#include "ui/bitmaps.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <stdexcept>

namespace {

constexpr QSize CardSize(71, 96);
constexpr QSize IconSize(32, 32);
constexpr int LastCard = 22;

bool InRange(int id) { return id >= TBitmaps::First && id <= TBitmaps::Last; }

std::unique_ptr<QSvgRenderer> LoadSvg(const QString& path)
{
    if (!QFile::exists(path))
        throw std::runtime_error("Missing picture resource " + path.toStdString());
    auto renderer = std::make_unique<QSvgRenderer>(path);
    if (!renderer->isValid())
        throw std::runtime_error("Unreadable picture resource " + path.toStdString());
    return renderer;
}

QPixmap Render(QSvgRenderer& renderer, QSize logical, qreal dpr)
{
    const QSize device(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, logical.width() * dpr, logical.height() * dpr));
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

} // namespace

TBitmaps::TBitmaps()
{
    for (int id = First; id <= Last; ++id)
        Renderers[id] = LoadSvg(QStringLiteral(":/art/%1.svg").arg(id));
}

TBitmaps::~TBitmaps() = default;

QSize TBitmaps::Size(int id) const
{
    if (!InRange(id))
        return {};
    return id <= LastCard ? CardSize : IconSize;
}

QPixmap TBitmaps::Pixmap(int id, qreal devicePixelRatio) const
{
    if (!InRange(id))
        return {};
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    auto [slot, fresh] = Rendered.try_emplace({id, dpr});
    if (fresh)
        slot->second = Render(*Renderers[id], Size(id), dpr);
    return slot->second;
}

void TBitmaps::Draw(QPainter& painter, int id, QPoint topLeft, qreal scale) const
{
    if (!InRange(id))
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (scale == 1.0) {
        painter.drawPixmap(topLeft, Pixmap(id, dpr));
        return;
    }
    const QSize size(qRound(Size(id).width() * scale), qRound(Size(id).height() * scale));
    QPixmap& scaled = RenderedScaled[id];
    if (scaled.isNull() || scaled.deviceIndependentSize().toSize() != size || scaled.devicePixelRatio() != dpr)
        scaled = Render(*Renderers[id], size, dpr);
    painter.drawPixmap(topLeft, scaled);
}

QIcon TBitmaps::AppIcon()
{
    // Rendered per size rather than left to an icon-engine plugin, which may be absent.
    QSvgRenderer renderer(QStringLiteral(":/art/tarv.svg"));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Render(renderer, QSize(side, side), 1.0));
    return icon;
}
