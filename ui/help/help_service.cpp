// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "ui/help/help_window.h"
#include "ui/window_placement.h"

namespace {

// A stored rectangle that leaves less than this after its left and top were moved to the
// caller's corner cannot keep its far corner; the window gets the default size instead.
constexpr int MinWidth = 320;
constexpr int MinHeight = 240;
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 560;
// Farther than any screen reaches.
constexpr int64_t ScreenReach = 1 << 24;

}  // namespace

THelpService::THelpService(QStringList searchFolders) : searchFolders_(std::move(searchFolders)) {}

// The window normally goes with the window that owns it; one left without an owner
// goes here, while the application still runs.
THelpService::~THelpService() {
  if (QCoreApplication::instance()) delete window_.data();
}

QStringList THelpService::DefaultSearchFolders() {
  const QString programFolder = QCoreApplication::applicationDirPath();
  return {QDir::currentPath(), programFolder,
          QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(TARV_HELP_DATA_DIR)))};
}

THelpWindow* THelpService::Window() const { return window_.data(); }

THelpService::TTarget THelpService::Split(const QString& file) {
  const qsizetype mark = file.indexOf(QLatin1Char('>'));
  if (mark < 0) return {file, QString()};
  return {file.left(mark), file.mid(mark + 1)};
}

QString THelpService::Key(const TTarget& target) {
  return QFileInfo(target.File).fileName().toLower() + QLatin1Char('>') + target.Type;
}

intptr_t THelpService::Handle() const { return reinterpret_cast<intptr_t>(window_.data()); }

std::shared_ptr<const TChmFile> THelpService::OpenFile(const QString& name) {
  if (name.isEmpty()) return nullptr;
  QStringList candidates;
  if (QFileInfo(name).isAbsolute() || name.contains(QLatin1Char('/'))) {
    candidates.append(name);
  } else {
    for (const QString& folder : searchFolders_.value_or(DefaultSearchFolders())) {
      candidates.append(QDir(folder).filePath(name));
    }
  }
  for (const QString& path : candidates) {
    if (!QFileInfo(path).isFile()) continue;
    if (std::shared_ptr<const TChmFile> file = TChmFile::Open(QFile::encodeName(path).toStdString())) return file;
  }
  return nullptr;
}

intptr_t THelpService::HtmlHelp(QWidget* caller, const QString& file, unsigned command, THelpData data) {
  const TTarget target = Split(file);
  switch (command) {
    case HH_GET_WIN_TYPE:
      if (THhWinType** record = std::get_if<THhWinType*>(&data); record && *record) {
        return GetWinType(target, **record);
      }
      return -1;
    case HH_SET_WIN_TYPE:
      if (THhWinType** record = std::get_if<THhWinType*>(&data); record && *record) {
        return SetWinType(target, **record);
      }
      return 0;
    case HH_HELP_CONTEXT:
      if (const int32_t* context = std::get_if<int32_t>(&data)) return ShowContext(caller, target, *context);
      return 0;
    default:
      return 0;
  }
}

intptr_t THelpService::GetWinType(const TTarget& target, THhWinType& record) {
  const std::shared_ptr<const TChmFile> file = OpenFile(target.File);
  if (!file || target.Type.isEmpty()) return -1;
  const QString key = Key(target);
  if (const auto set = setTypes_.find(key); set != setTypes_.end()) {
    record = set->second;
  } else {
    const std::optional<TChmWindowType> stored = file->FindWindowType(target.Type.toStdString());
    if (!stored) return -1;
    record = THhWinType{};
    record.cbStruct = 196;
    record.pszType = QString::fromStdString(stored->Name);
    record.pszCaption = QString::fromStdString(stored->Caption);
    record.pszHome = QString::fromStdString(stored->Home);
    record.rcWindowPos = stored->Rect;
  }
  // Where the user has moved or sized the help window, that is the type's place now.
  if (window_ && window_->isVisible() && windowKey_ == key) {
    const QPoint at = window_->pos();
    record.rcWindowPos = {at.x(), at.y(), at.x() + window_->width(), at.y() + window_->height()};
  }
  return Handle();
}

intptr_t THelpService::SetWinType(const TTarget& target, const THhWinType& record) {
  if (target.File.isEmpty() || target.Type.isEmpty()) return 0;
  setTypes_[Key(target)] = record;
  return Handle();
}

intptr_t THelpService::ShowContext(QWidget* caller, const TTarget& target, int32_t context) {
  const std::shared_ptr<const TChmFile> file = OpenFile(target.File);
  if (!file || context < 0) return 0;
  const std::optional<std::string> topic = file->TopicOfContext(static_cast<uint32_t>(context));
  if (!topic) return 0;

  TTarget shown = target;
  if (shown.Type.isEmpty()) shown.Type = QString::fromStdString(file->DefaultWindow());
  THhWinType type;
  bool hasType = false;
  if (!shown.Type.isEmpty()) {
    if (const auto set = setTypes_.find(Key(shown)); set != setTypes_.end()) {
      type = set->second;
      hasType = true;
    } else if (const auto stored = file->FindWindowType(shown.Type.toStdString())) {
      type.pszCaption = QString::fromStdString(stored->Caption);
      type.pszHome = QString::fromStdString(stored->Home);
      type.rcWindowPos = stored->Rect;
      hasType = true;
    }
  }
  if (!hasType && caller) {
    const QPoint corner = caller->window()->pos();
    type.rcWindowPos = {corner.x(), corner.y(), 0, 0};
  }

  // A modal window blocks every window but its own; the help window must stay usable
  // while the options dialog is open, so it belongs to the window that is modal now.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner && caller) owner = caller->window();
  if (!window_) {
    window_ = new THelpWindow(owner);
    window_->setMinimumSize(MinWidth, MinHeight);
  } else if (window_->parentWidget() != owner) {
    const bool visible = window_->isVisible();
    window_->setParent(owner, Qt::Window);
    if (visible) window_->show();
  }
  windowKey_ = Key(shown);
  const QString caption = type.pszCaption.isEmpty() ? QString::fromStdString(file->Title()) : type.pszCaption;
  // Placed before it is shown, so that it opens where it belongs, and given the page only
  // once shown, so that the page is laid out at the window's final size.
  Place(type.rcWindowPos);
  window_->show();
  window_->ShowTopic(file, *topic, type.pszHome.toStdString(), caption);
  window_->raise();
  window_->activateWindow();
  return Handle();
}

// The window's outer corner goes to the rectangle's corner and its far corner stays, as far as
// the screen lets it (PlaceOnScreen). A stored rectangle may span the whole integer range: its
// corner and size are first brought within what any screen could show.
void THelpService::Place(const TChmRect& rect) {
  int64_t width = int64_t{rect.Right} - rect.Left;
  int64_t height = int64_t{rect.Bottom} - rect.Top;
  if (width < MinWidth || height < MinHeight) {
    width = DefaultWidth;
    height = DefaultHeight;
  }
  const auto bounded = [](int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -ScreenReach, ScreenReach));
  };
  PlaceOnScreen(*window_, QPoint(bounded(rect.Left), bounded(rect.Top)), QSize(bounded(width), bounded(height)));
}

THelpService* HtmlHelpEntry() {
  static THelpService service;
  return &service;
}

QString& ApplicationHelpFile() {
  static QString name;
  return name;
}
