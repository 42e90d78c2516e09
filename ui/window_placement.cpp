// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace {

// One axis of a window: where its own area starts, and its length.
struct TSpan {
  int64_t Start;
  int64_t Length;
};

// FitWindow along one axis; the frame adds before and after the window's own area.
TSpan FitSpan(int64_t areaStart, int64_t areaLength, int before, int after, TSpan wanted, int64_t minimum) {
  const int64_t first = areaStart + before;            // the least start
  const int64_t end = areaStart + areaLength - after;  // where the window must end at the latest
  TSpan span = wanted;
  span.Start = std::max(span.Start, first);
  if (span.Start + span.Length > end) span.Length = std::max(end - span.Start, std::min(span.Length, minimum));
  if (span.Start + span.Length > end) span.Start = std::max(end - span.Length, first);
  return span;
}

QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The window's frame, or until the window manager has put one round it, the frame of the
// window it belongs to or of another of the program's windows: the same manager frames them.
QMargins ExpectedFrame(const QWidget& window) {
  if (const QMargins own = FrameOf(window); !own.isNull()) return own;
  QWidgetList others = QApplication::topLevelWidgets();
  if (const QWidget* parent = window.parentWidget()) others.prepend(parent->window());
  for (const QWidget* other : others) {
    if (other == &window || !other->isVisible()) continue;
    if (const QMargins frame = FrameOf(*other); !frame.isNull()) return frame;
  }
  return {};
}

QRect AvailableArea(const QWidget& window) {
  const QWidget* parent = window.parentWidget();
  const QScreen* screen = parent ? parent->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// Places the window when it is shown, and again when its frame turns out other than expected.
class TScreenKeeper final : public QObject {
 public:
  TScreenKeeper(QWidget& window, TWindowPlace place)
      : QObject(&window), window_(window), place_(place), corner_(window.pos()), size_(window.size()) {
    setObjectName(QString::fromLatin1(Name));
    window.installEventFilter(this);
  }

  static TScreenKeeper* Of(QWidget& window) {
    QObject* keeper = window.findChild<QObject*>(QString::fromLatin1(Name), Qt::FindDirectChildrenOnly);
    return static_cast<TScreenKeeper*>(keeper);
  }

  // Places the window as asked now; when shown again it goes where its way of placing says.
  void PlaceAt(QPoint corner, QSize size) {
    corner_ = corner;
    size_ = size;
    Place(TWindowPlace::AsPlaced);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      Place(place_);
    } else if (event->type() == QEvent::Paint && !replacing_) {
      // The window manager frames a window after it was shown; the frame is known by the time
      // the window is first drawn. It is placed again after the drawing.
      const QMargins frame = FrameOf(window_);
      if (!frame.isNull() && frame != placedWith_) {
        replacing_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
              replacing_ = false;
              Place(place_);
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

  void Place(TWindowPlace place) {
    // A maximised or full-screen window is the window manager's to place.
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect available = AvailableArea(window_);
    if (available.isEmpty()) return;
    placedWith_ = ExpectedFrame(window_);
    const QPoint inside(placedWith_.left(), placedWith_.top());
    QRect wanted(corner_ + inside, size_);
    if (place == TWindowPlace::CentredOnScreen) {
      wanted = CentredWindow(available, placedWith_, window_.size());
    } else if (place == TWindowPlace::CentredOnParent) {
      const QWidget* parent = window_.parentWidget();
      wanted = CentredWindow(parent ? parent->window()->frameGeometry() : available, placedWith_, window_.size());
    }
    window_.setGeometry(FitWindow(available, placedWith_, wanted, window_.minimumSize()));
  }

 private:
  static constexpr const char* Name = "ScreenKeeper";

  QWidget& window_;
  const TWindowPlace place_;
  QPoint corner_;  // where the frame's corner is wanted, and the size within it, when placed as asked
  QSize size_;
  QMargins placedWith_;
  bool replacing_ = false;
};

}  // namespace

QRect FitWindow(const QRect& available, const QMargins& frame, const QRect& wanted, QSize minimum) {
  const TSpan x = FitSpan(available.x(), available.width(), frame.left(), frame.right(), {wanted.x(), wanted.width()},
                          minimum.width());
  const TSpan y = FitSpan(available.y(), available.height(), frame.top(), frame.bottom(), {wanted.y(), wanted.height()},
                          minimum.height());
  return {static_cast<int>(x.Start), static_cast<int>(y.Start), static_cast<int>(x.Length), static_cast<int>(y.Length)};
}

QRect CentredWindow(const QRect& over, const QMargins& frame, QSize size) {
  const QSize outer = size.grownBy(frame);
  const QPoint corner =
      over.topLeft() + QPoint((over.width() - outer.width()) / 2, (over.height() - outer.height()) / 2);
  return {corner + QPoint(frame.left(), frame.top()), size};
}

void KeepOnScreen(QWidget& window, TWindowPlace place) {
  if (!TScreenKeeper::Of(window)) (new TScreenKeeper(window, place))->Place(place);
}

void PlaceOnScreen(QWidget& window, QPoint corner, QSize size) {
  TScreenKeeper* keeper = TScreenKeeper::Of(window);
  if (!keeper) keeper = new TScreenKeeper(window, TWindowPlace::AsPlaced);
  keeper->PlaceAt(corner, size);
}
