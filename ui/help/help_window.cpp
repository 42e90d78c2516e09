// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "ui/help/page_limits.h"

namespace {

QUrl TopicUrl(const std::string& archivePath) {
  QUrl url;
  url.setScheme(QString::fromLatin1(THelpBrowser::Scheme));
  url.setPath(QString::fromStdString(archivePath));
  return url;
}

// What the desktop may open: pages on the web and mail, never a file or a program.
bool IsWebOrMail(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// The object a resource name of the help file names; nothing for any other name.
std::optional<std::string> ReadResource(const THelpArchive* file, const QUrl& name) {
  if (!file || name.scheme() != QLatin1String(THelpBrowser::Scheme)) return std::nullopt;
  const std::optional<std::string> path = TChmFile::ResolveLink("/", name.path(QUrl::FullyEncoded).toStdString());
  return path ? file->ReadObject(*path) : std::nullopt;
}

// A page parsed only to be measured: it pulls in what the browser's own document would.
class TCheckedDocument final : public QTextDocument {
 public:
  explicit TCheckedDocument(std::function<QVariant(int, const QUrl&)> load) : load_(std::move(load)) {}

 protected:
  QVariant loadResource(int type, const QUrl& name) override { return load_(type, name); }

 private:
  std::function<QVariant(int, const QUrl&)> load_;
};

const QString PageNotShown = QStringLiteral(
    "<html><body><p>Эту страницу справки нельзя показать.</p><p>This help page cannot be shown.</p></body></html>");

QToolButton* MakeButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HelpBrowser"));
  setOpenExternalLinks(false);
  setOpenLinks(true);
}

void THelpBrowser::SetFile(std::shared_ptr<const THelpArchive> file) {
  if (file_ != file) {
    file_ = std::move(file);
    clearHistory();
  }
}

void THelpBrowser::ShowTopic(const std::string& archivePath) {
  const QUrl url = TopicUrl(archivePath);
  // Reload even when the same page is on show: the file may have been replaced.
  if (source() == url) {
    reload();
  } else {
    setSource(url);
  }
}

QString THelpBrowser::CurrentTopic() const { return source().path(); }

QString THelpBrowser::DecodePage(const std::string& bytes) const {
  // A page without a declared character set is written in the code page of the file's
  // language, as the help compiler expects.
  std::string charset = DeclaredCharset(bytes);
  if (charset.empty()) charset = CodePageOfLanguage(file_->LanguageId());
  std::optional<std::string> text = ToUtf8(bytes, charset);
  if (!text) text = ToUtf8(bytes, CodePageOfLanguage(file_->LanguageId()));
  return QString::fromStdString(text.value_or(bytes));
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::HtmlResource) return LoadWithinBudget(type, name);
  const std::optional<std::string> bytes = ReadResource(file_.get(), name);
  if (!bytes) return {};
  // Measured before Qt parses it, and what Qt built before it is laid out: both run on the
  // window's thread. Qt parses the page as the measure wrote it again.
  const std::optional<QString> page =
      bytes->size() > PageLimits::Bytes ? std::nullopt : budget_.StartPage(DecodePage(*bytes));
  if (!page || !BuildsWithinLimits(*page, name)) {
    budget_.StartPage(PageNotShown);
    return PageNotShown;
  }
  budget_.Restart();
  return *page;
}

QVariant THelpBrowser::LoadWithinBudget(int type, const QUrl& name) {
  const std::optional<std::string> bytes = ReadResource(file_.get(), name);
  if (!bytes) return {};
  switch (type) {
    case QTextDocument::StyleSheetResource: {
      if (bytes->size() > PageLimits::Bytes) return {};
      const QString css = QString::fromStdString(ToUtf8(*bytes, "UTF-8").value_or(std::string()));
      return budget_.AdmitStyleSheet(css) ? QVariant(css) : QVariant();
    }
    case QTextDocument::ImageResource:
      return budget_.ReadPicture(*bytes);
    default:
      return QByteArray::fromStdString(*bytes);
  }
}

bool THelpBrowser::BuildsWithinLimits(const QString& page, const QUrl& name) {
  TCheckedDocument document([this](int type, const QUrl& resource) { return LoadWithinBudget(type, resource); });
  document.setDefaultFont(this->document()->defaultFont());
  document.setDefaultStyleSheet(this->document()->defaultStyleSheet());
  // Relative names are found from the page's folder, as the browser's own document does.
  document.setBaseUrl(name.adjusted(QUrl::RemoveFilename));
  document.setHtml(page);
  return IsWithinPageLimits(MeasureDocument(document));
}

void THelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  if (name.scheme() == QLatin1String(Scheme)) {
    QTextBrowser::doSetSource(name, type);
    return;
  }
  // "ms-its:file.chm::/page.htm" names a page of this file.
  if (name.scheme() == QLatin1String("ms-its") || name.scheme() == QLatin1String("mk")) {
    if (const auto path = TChmFile::ResolveLink("/", name.toString().toStdString())) {
      QUrl inside = TopicUrl(*path);
      inside.setFragment(name.fragment());
      QTextBrowser::doSetSource(inside, type);
    }
    return;
  }
  if (IsWebOrMail(name)) QDesktopServices::openUrl(name);
}

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  browser_ = new THelpBrowser(this);
  back_ = MakeButton(this, "HelpBack", QStyle::SP_ArrowBack, QStringLiteral("Назад / Back"));
  forward_ = MakeButton(this, "HelpForward", QStyle::SP_ArrowForward, QStringLiteral("Вперёд / Forward"));
  home_ = MakeButton(this, "HelpHome", QStyle::SP_DirHomeIcon, QStringLiteral("Начало / Home"));
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(home_, &QToolButton::clicked, this, [this] {
    if (!homeTopic_.empty()) browser_->ShowTopic(homeTopic_);
  });

  // Esc closes the help, Alt+Left and Alt+Right page through the history.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, browser_, &QTextBrowser::backward);
  connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, browser_, &QTextBrowser::forward);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 2, 4, 2);
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addWidget(home_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);
}

void THelpWindow::ShowTopic(std::shared_ptr<const TChmFile> file, const std::string& archivePath,
                            const std::string& home, const QString& caption) {
  homeTopic_ = home.empty() ? file->DefaultTopic() : home;
  home_->setEnabled(!homeTopic_.empty());
  setWindowTitle(caption);
  browser_->SetFile(std::move(file));
  browser_->ShowTopic(archivePath);
}
