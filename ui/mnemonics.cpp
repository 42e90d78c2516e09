// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSet>

namespace {
bool WordStart(const QString& text, qsizetype at) { return at == 0 || !text[at - 1].isLetterOrNumber(); }

// Where the mnemonic of text goes, or -1: a free word start first, then any free letter.
qsizetype MnemonicPosition(const QString& text, const QSet<QChar>& taken) {
  for (bool wordStartsOnly : {true, false}) {
    for (qsizetype at = 0; at < text.size(); ++at) {
      if (!text[at].isLetterOrNumber() || taken.contains(text[at].toLower())) continue;
      if (!wordStartsOnly || WordStart(text, at)) return at;
    }
  }
  return -1;
}

QString Escaped(const QString& text) {
  QString escaped = text;
  return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}
}  // namespace

QStringList WithMnemonics(const QStringList& captions) {
  QSet<QChar> taken;
  QStringList marked;
  for (const QString& caption : captions) {
    const qsizetype at = MnemonicPosition(caption, taken);
    if (at < 0) {
      marked.append(Escaped(caption));
      continue;
    }
    taken.insert(caption[at].toLower());
    marked.append(Escaped(caption.left(at)) + QLatin1Char('&') + Escaped(caption.mid(at)));
  }
  return marked;
}

void SetCaptions(const std::vector<TCaptionItem>& group) {
  QStringList captions;
  for (const TCaptionItem& item : group) captions.append(item.Caption);
  const QStringList marked = WithMnemonics(captions);
  for (std::size_t i = 0; i < group.size(); ++i) {
    const QString& text = marked[static_cast<qsizetype>(i)];
    std::visit(
        [&text](auto* target) {
          target->setText(text);
          if constexpr (std::is_same_v<decltype(target), QLabel*>) target->adjustSize();
        },
        group[i].Target);
  }
}
