// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;

// Alt-key letters for one group of captions that share a window's Alt key: every
// caption gets a letter no other caption of the group has, the first letter of a word
// where one is free, else any free letter or digit; one with nothing free gets none.
// An ampersand already in a caption is shown as it is.
QStringList WithMnemonics(const QStringList& captions);

using TCaptionTarget = std::variant<QAction*, QAbstractButton*, QLabel*>;
struct TCaptionItem {
  TCaptionTarget Target;
  QString Caption;
};

// Sets the captions of one such group, with their mnemonics. A Cyrillic letter also
// answers on its key while the keyboard is switched to Latin (see LatinKeyLetter).
void SetCaptions(const std::vector<TCaptionItem>& group);

// The Cyrillic letter on the key that gives this Latin key code in the Russian layout
// (Qt::Key_D gives "в"), or a null character for a key without one.
QChar LatinKeyLetter(int key);
