// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <memory>

#include "ui/help/chm_file.h"
#include "ui/help/help_archive.h"
#include "ui/help/page_budget.h"

class QToolButton;

// Shows the pages of one help file: links between topics, pictures and style sheets are
// read from the file itself. Web and mail links go to the desktop's handlers; any other
// link (a local file, say) does nothing. A page is measured before Qt parses it, and what
// Qt built of it is measured before it is laid out (see page_limits.h); a page beyond the
// limits is not shown, a short page says it cannot be. Style sheets and pictures are
// pulled in only within the page's budget (see page_budget.h).
class THelpBrowser final : public QTextBrowser {
 public:
  explicit THelpBrowser(QWidget* parent);

  void SetFile(std::shared_ptr<const THelpArchive> file);
  // Shows the topic from its top.
  void ShowTopic(const std::string& archivePath);
  // The archive path of the page on show, empty before the first.
  QString CurrentTopic() const;

  static constexpr const char* Scheme = "chm";

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

 private:
  QString DecodePage(const std::string& bytes) const;
  // Parses the page as the browser will, with the same style sheets, and measures what Qt
  // built before anything is laid out.
  bool BuildsWithinLimits(const QString& page, const QUrl& name);
  QVariant LoadWithinBudget(int type, const QUrl& name);

  std::shared_ptr<const THelpArchive> file_;
  TPageBudget budget_;
};

// The one help window of the program, reused for every request: a browser with
// Back, Forward and Home above it.
class THelpWindow final : public QWidget {
 public:
  explicit THelpWindow(QWidget* owner);

  // Shows a topic of the file; the file replaces the one shown before, and Home goes to
  // the home topic.
  void ShowTopic(std::shared_ptr<const TChmFile> file, const std::string& archivePath, const std::string& home,
                 const QString& caption);

  THelpBrowser* Browser() const { return browser_; }

 private:
  THelpBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* home_;
  std::string homeTopic_;
};
