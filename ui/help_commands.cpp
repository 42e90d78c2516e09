// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "game/tarv_program.h"
#include "game/user_interaction.h"
#include "ui/help/help_service.h"
#include "ui/main_window.h"

namespace {

const QString HelpFile = QStringLiteral("tarvru.chm");
// The English pages open in a window type of their own, whose Home is the English overview.
const QString HelpWindowType = QStringLiteral("tarvru.chm>main");
const QString EnglishHelpWindowType = QStringLiteral("tarvru.chm>main_en");
// The forms library's help commands: show a context, show a context as a pop-up.
constexpr uint16_t HelpContextCommand = 1;
constexpr uint16_t HelpContextPopupCommand = 8;

// F1 anywhere asks for the help context of the focused control or, failing one, of its
// window; a window without one (the About box) asks for nothing.
class THelpKey final : public QObject {
 public:
  THelpKey(TUserInteraction& interaction, QObject* parent) : QObject(parent), interaction_(interaction) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // The key reaches the focused control; seen first at its platform window, it is
    // taken from the application's focus.
    QWidget* widget = qobject_cast<QWidget*>(watched);
    if (!widget) widget = QApplication::focusWidget();
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
      const int context = widget->property("helpContext").toInt();
      if (context > 0) {
        interaction_.ShowHelp(context);
        break;
      }
    }
    return true;
  }

 private:
  TUserInteraction& interaction_;
};

}  // namespace

void TForm_m::InstallHelp() {
  helpAvailable_ = HtmlHelpEntry() != nullptr;
  interaction_.SetHelpHandler([this](int context) {
    bool callHelp = true;
    AppHelp(HelpContextCommand, context, callHelp);
  });
  QApplication::instance()->installEventFilter(new THelpKey(interaction_, this));
}

void TForm_m::RequestHelp(int context) {
  if (ApplicationHelpFile() == QLatin1String("Ridura.chm")) {
    interaction_.ShowMessage("Sorry english help file \"Ridura.chm\" not ready yet");
    return;
  }
  interaction_.ShowHelp(context);
}

void TForm_m::M_HelpClick() { RequestHelp(MainHelpContext); }
void TForm_m::M_RulesClick() { RequestHelp(RulesHelpContext); }
void TForm_m::M_How_PlayClick() { RequestHelp(HowToPlayHelpContext); }

bool TForm_m::AppHelp(uint16_t Command, int32_t Data, bool& CallHelp) {
  CallHelp = false;
  THelpService* help = helpAvailable_ ? HtmlHelpEntry() : nullptr;
  const bool english = program_.Settings().Lang == LanguageEnglish;
  const QString& windowType = english ? EnglishHelpWindowType : HelpWindowType;
  THhWinType record;
  if (!help || help->HtmlHelp(this, windowType, HH_GET_WIN_TYPE, &record) == -1) {
    interaction_.ShowMessage(program_.Text(TTextId::CantOpenFile) + ' ' + HelpFile.toStdString());
    return false;
  }
  // The help window opens at this window's corner; its far corner stays where it was.
  record.cbStruct = 196;
  record.rcWindowPos.Left = pos().x();
  record.rcWindowPos.Top = pos().y();
  help->HtmlHelp(this, windowType, HH_SET_WIN_TYPE, &record);
  if (Command != HelpContextCommand && Command != HelpContextPopupCommand) return false;
  help->HtmlHelp(this, windowType, HH_HELP_CONTEXT, english ? Data + EnglishHelpContexts : Data);
  return true;
}
