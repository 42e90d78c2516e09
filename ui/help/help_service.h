// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "ui/help/chm_file.h"

class QWidget;
class THelpWindow;

// The help library's commands that the program uses, numbered as the HTML Help
// interface numbers them.
enum THelpCommand : unsigned {
  HH_SET_WIN_TYPE = 4,
  HH_GET_WIN_TYPE = 5,
  HH_HELP_CONTEXT = 15,
};

// The members of the standard window-type record that the program reads or changes.
struct THhWinType {
  int32_t cbStruct = 0;
  QString pszType;
  QString pszCaption;
  QString pszHome;
  TChmRect rcWindowPos;
};

// The argument of a command: the record for the window-type commands, the context
// number for HH_HELP_CONTEXT.
using THelpData = std::variant<THhWinType*, int32_t>;

// The program's help library: it answers the commands of the HTML Help interface from
// .chm files and shows topics in one reusable help window. Results follow that
// interface: a window handle (the help window, or 0 before it exists) on success;
// HH_GET_WIN_TYPE answers -1 when the file or its window type cannot be found, the other
// commands 0 on failure. Window types set during the run are kept for later requests.
class THelpService {
 public:
  // Help files named without a folder are looked for in these folders, in order; by
  // default in DefaultSearchFolders as they are at the time of each request.
  THelpService() = default;
  explicit THelpService(QStringList searchFolders);
  ~THelpService();
  THelpService(const THelpService&) = delete;
  THelpService& operator=(const THelpService&) = delete;

  // The current directory, the executable's folder, then the installed data folder, found
  // from the executable's folder (share/tarv beside bin) so an installed tree can move.
  static QStringList DefaultSearchFolders();

  // file is "name.chm" or "name.chm>windowtype".
  intptr_t HtmlHelp(QWidget* caller, const QString& file, unsigned command, THelpData data);

  // The help window, null until the first topic was shown or after it was destroyed.
  THelpWindow* Window() const;

 private:
  struct TTarget {
    QString File;
    QString Type;
  };
  static TTarget Split(const QString& file);
  std::shared_ptr<const TChmFile> OpenFile(const QString& name);
  static QString Key(const TTarget& target);
  intptr_t Handle() const;
  intptr_t GetWinType(const TTarget& target, THhWinType& record);
  intptr_t SetWinType(const TTarget& target, const THhWinType& record);
  intptr_t ShowContext(QWidget* caller, const TTarget& target, int32_t context);
  void Place(const TChmRect& rect);

  std::optional<QStringList> searchFolders_;
  std::map<QString, THhWinType> setTypes_;  // by Key()
  QPointer<THelpWindow> window_;
  QString windowKey_;  // the window type the help window shows
};

// The program-wide help library, loaded once at start-up; null when the program is
// built without one.
THelpService* HtmlHelpEntry();

// The help file name the application keeps; nothing in the program sets it.
QString& ApplicationHelpFile();
