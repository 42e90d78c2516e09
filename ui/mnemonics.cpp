// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <array>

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

// The Russian layout's letters on the keys of the Latin one.
struct TKeyLetter {
  int Key;
  char16_t Letter;
};
constexpr std::array<TKeyLetter, 33> KeyLetters{{
    {Qt::Key_Q, u'й'},         {Qt::Key_W, u'ц'},         {Qt::Key_E, u'у'},           {Qt::Key_R, u'к'},
    {Qt::Key_T, u'е'},         {Qt::Key_Y, u'н'},         {Qt::Key_U, u'г'},           {Qt::Key_I, u'ш'},
    {Qt::Key_O, u'щ'},         {Qt::Key_P, u'з'},         {Qt::Key_BracketLeft, u'х'}, {Qt::Key_BracketRight, u'ъ'},
    {Qt::Key_A, u'ф'},         {Qt::Key_S, u'ы'},         {Qt::Key_D, u'в'},           {Qt::Key_F, u'а'},
    {Qt::Key_G, u'п'},         {Qt::Key_H, u'р'},         {Qt::Key_J, u'о'},           {Qt::Key_K, u'л'},
    {Qt::Key_L, u'д'},         {Qt::Key_Semicolon, u'ж'}, {Qt::Key_Apostrophe, u'э'},  {Qt::Key_Z, u'я'},
    {Qt::Key_X, u'ч'},         {Qt::Key_C, u'с'},         {Qt::Key_V, u'м'},           {Qt::Key_B, u'и'},
    {Qt::Key_N, u'т'},         {Qt::Key_M, u'ь'},         {Qt::Key_Comma, u'б'},       {Qt::Key_Period, u'ю'},
    {Qt::Key_QuoteLeft, u'ё'},
}};

// The caption's Alt letter is this one.
bool HasMnemonic(const QString& caption, QChar letter) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  return !mnemonic.isEmpty() && mnemonic[0].key() == static_cast<Qt::Key>(letter.toUpper().unicode());
}

QAction* ActionWithMnemonic(const QList<QAction*>& actions, QChar letter) {
  for (QAction* action : actions) {
    if (action->isVisible() && action->isEnabled() && HasMnemonic(action->text(), letter)) return action;
  }
  return nullptr;
}

// Does in the active window what Alt and the Cyrillic letter do there: opens the menu,
// presses the button or goes to the label's box.
bool ActOnMnemonic(QWidget& window, QChar letter) {
  if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->menuWidget()) {
    if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget())) {
      if (QAction* menu = ActionWithMnemonic(bar->actions(), letter)) {
        bar->setActiveAction(menu);
        return true;
      }
    }
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled() || !HasMnemonic(button->text(), letter)) continue;
    if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
    button->animateClick();
    return true;
  }
  for (QLabel* label : window.findChildren<QLabel*>()) {
    QWidget* buddy = label->buddy();
    if (!buddy || !label->isVisible() || !buddy->isEnabled() || !HasMnemonic(label->text(), letter)) continue;
    buddy->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  return false;
}

// Qt matches a Cyrillic Alt letter only while the keyboard gives Cyrillic letters: with
// the Latin layout the same key gives a Latin one. This filter takes such a key as the
// Cyrillic letter on it wherever a Cyrillic caption has it, in an open menu too.
class TLatinMnemonics final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QChar letter = LatinKeyLetter(key->key());
    if (letter.isNull()) return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // An open menu takes its letters with or without Alt, as it does in the Russian layout.
      if (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier) return false;
      if (!ActionWithMnemonic(menu->actions(), letter)) return false;
      QKeyEvent cyrillic(QEvent::KeyPress, letter.toUpper().unicode(), modifiers, QString(letter));
      QCoreApplication::sendEvent(menu, &cyrillic);
      return true;
    }
    if (modifiers != Qt::AltModifier) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    return window == QApplication::activeWindow() && ActOnMnemonic(*window, letter);
  }
};

// Once there is a Cyrillic Alt letter to answer.
void AnswerOnLatinKeys(const QStringList& marked) {
  static bool installed = false;
  if (installed || !qApp) return;
  for (const QString& caption : marked) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty() || QChar(static_cast<char16_t>(mnemonic[0].key())).script() != QChar::Script_Cyrillic) {
      continue;
    }
    qApp->installEventFilter(new TLatinMnemonics(qApp));
    installed = true;
    return;
  }
}
}  // namespace

QChar LatinKeyLetter(int key) {
  for (const TKeyLetter& known : KeyLetters) {
    if (known.Key == key) return QChar(known.Letter);
  }
  return {};
}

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
  AnswerOnLatinKeys(marked);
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
