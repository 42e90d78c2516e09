#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include <array>
#include <map>
#include <memory>
#include <utility>

class QPainter;
class QSvgRenderer;

// The program-wide table of the bitmaps 1 to 29: cards 1..20, Joker 21, card back 22,
// portraits 23..27, money 28, envelope 29. The pictures are vector art compiled in as
// ":/art/<id>.svg"; they are rendered at the target's device pixel ratio so they stay
// sharp on scaled screens, and each rendering is kept for the next paint.
class TBitmaps {
public:
    static constexpr int First = 1, Last = 29;

    // Loads the entries in ascending order; a missing or unreadable resource throws
    // std::runtime_error naming it.
    TBitmaps();
    ~TBitmaps();
    TBitmaps(const TBitmaps&) = delete;
    TBitmaps& operator=(const TBitmaps&) = delete;

    // Logical size in device-independent pixels; invalid for ids outside First..Last.
    QSize Size(int id) const;

    // Ids outside First..Last draw nothing. A scale other than 1 draws the picture that
    // much larger or smaller, rendered at that size so it stays sharp.
    void Draw(QPainter& painter, int id, QPoint topLeft, qreal scale = 1.0) const;

    // A null pixmap for ids outside First..Last.
    QPixmap Pixmap(int id, qreal devicePixelRatio) const;

    static QIcon AppIcon();

private:
    std::array<std::unique_ptr<QSvgRenderer>, Last + 1> Renderers;
    mutable std::map<std::pair<int, qreal>, QPixmap> Rendered;
    // The last scaled rendering of each picture: a table that grows needs one size at a time.
    mutable std::map<int, QPixmap> RenderedScaled;
};
