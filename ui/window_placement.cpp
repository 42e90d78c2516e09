// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "ui/window_background.h"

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

// The frame as the window system holds it now. A widget's own frame geometry is what it
// was at the last move or resize: a window manager that frames the window after that (as
// openbox does on a busy machine) would leave it without a frame until the next one.
QMargins FrameOf(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle(); handle && window.isVisible()) return handle->frameMargins();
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

// The window's frame on the screen, its own area with the frame round it.
QRect OuterOf(const QWidget& window) { return window.geometry().marginsAdded(FrameOf(window)); }

// Places the window when it is shown, and again when its frame turns out other than expected.
// The window manager frames a window after it was shown, and nothing tells the program
// when: the frame is looked at whenever the window is drawn, moved, resized or activated,
// and ten times a second for a while after the window was shown, when the window manager
// may also still move it (openbox on a busy machine has).
class TScreenKeeper final : public QObject {
 public:
  TScreenKeeper(QWidget& window, TWindowPlace place)
      : QObject(&window), window_(window), place_(place), corner_(window.pos()), size_(window.size()) {
    setObjectName(QString::fromLatin1(Name));
    window.installEventFilter(this);
    frameWatch_.setInterval(FrameWatchInterval);
    connect(&frameWatch_, &QTimer::timeout, this, [this] {
      if (++frameWatchTicks_ >= FrameWatchTicks) frameWatch_.stop();
      CheckFrame();
      // Placed by the window manager after the program had placed it: placed again.
      if (!window_.isMaximized() && !AvailableArea(window_).contains(OuterOf(window_))) PlaceSoon();
    });
  }

  static TScreenKeeper* Of(QWidget& window) {
    QObject* keeper = window.findChild<QObject*>(QString::fromLatin1(Name), Qt::FindDirectChildrenOnly);
    return static_cast<TScreenKeeper*>(keeper);
  }

  void SetPlace(TWindowPlace place) { place_ = place; }
  void SetLeastSize(std::function<void(QSize)> fit) { fitLeastSize_ = std::move(fit); }

  // Places the window as asked now, and there again when it is shown.
  void PlaceAt(QPoint corner, QSize size) {
    corner_ = corner;
    size_ = size;
    place_ = TWindowPlace::AsPlaced;
    Place();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    switch (event->type()) {
      case QEvent::Show:
        if (event->spontaneous()) break;
        SetWindowBackground(window_, window_.palette().color(QPalette::Window));
        Place();
        frameWatchTicks_ = 0;
        frameWatch_.start();
        break;
      case QEvent::Hide:
        frameWatch_.stop();
        break;
      case QEvent::Paint:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ActivationChange:
        CheckFrame();
        break;
      default:
        break;
    }
    return false;
  }

  void Place() {
    const QRect available = AvailableArea(window_);
    if (available.isEmpty()) return;
    placedWith_ = ExpectedFrame(window_);
    if (fitLeastSize_) {
      fitLeastSize_(available.size().shrunkBy(placedWith_));
      if (QLayout* layout = window_.layout()) layout->activate();
    }
    // A maximised or full-screen window is the window manager's to place.
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QPoint inside(placedWith_.left(), placedWith_.top());
    QRect wanted(corner_ + inside, size_);
    if (place_ == TWindowPlace::CentredOnScreen) {
      wanted = CentredWindow(available, placedWith_, window_.size());
    } else if (place_ == TWindowPlace::CentredOnParent) {
      const QWidget* parent = window_.parentWidget();
      wanted = CentredWindow(parent ? OuterOf(*parent->window()) : available, placedWith_, window_.size());
    }
    window_.setGeometry(FitWindow(available, placedWith_, wanted, window_.minimumSize()));
  }

 private:
  static constexpr const char* Name = "ScreenKeeper";
  static constexpr int FrameWatchInterval = 100;  // ms
  static constexpr int FrameWatchTicks = 30;      // three seconds after the window was shown

  // A frame other than the one the window was placed for: placed again, once the event
  // that showed it is done with.
  void CheckFrame() {
    if (replacing_ || !window_.isVisible()) return;
    const QMargins frame = FrameOf(window_);
    if (!frame.isNull() && frame != placedWith_) PlaceSoon();
  }

  // Placed once the event under way is done with.
  void PlaceSoon() {
    if (replacing_) return;
    replacing_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          replacing_ = false;
          Place();
        },
        Qt::QueuedConnection);
  }

  QWidget& window_;
  TWindowPlace place_;
  QPoint corner_;  // where the frame's corner is wanted, and the size within it, when placed as asked
  QSize size_;
  std::function<void(QSize)> fitLeastSize_;
  QMargins placedWith_;
  bool replacing_ = false;
  QTimer frameWatch_;
  int frameWatchTicks_ = 0;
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

void KeepOnScreen(QWidget& window, TWindowPlace place, std::function<void(QSize room)> fitLeastSize) {
  TScreenKeeper* keeper = TScreenKeeper::Of(window);
  if (!keeper) keeper = new TScreenKeeper(window, place);
  keeper->SetPlace(place);
  keeper->SetLeastSize(std::move(fitLeastSize));
  keeper->Place();
}

void PlaceOnScreen(QWidget& window, QPoint corner, QSize size) {
  TScreenKeeper* keeper = TScreenKeeper::Of(window);
  if (!keeper) keeper = new TScreenKeeper(window, TWindowPlace::AsPlaced);
  keeper->PlaceAt(corner, size);
}

void PlaceAgain(QWidget& window) {
  if (window.isVisible()) PlaceOnScreen(window, OuterOf(window).topLeft(), window.size());
}
