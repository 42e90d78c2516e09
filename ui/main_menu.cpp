// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/main_window.h"
#include "ui/utf8_text.h"

namespace {
// Marks an item without a shortcut. BuildMainMenu() tests for this key and then sets none.
constexpr QKeyCombination None{Qt::Key_unknown};
// Marks an item that takes no caption from the general text table, or has no second word to add to
// it.
constexpr std::optional<TTextId> NoText;
using M = TMainMenu;
using F = TForm_m;
}  // namespace

// F9 and F10 each serve two items with the same handler.
const std::array<TMenuItem, 33> MainMenuItems{{
    {"Game1", &M::Game1, nullptr, TMenuKind::Menu, TTextId::Game, NoText, nullptr, nullptr, None, nullptr},
    {"M_StartAgain", &M::M_StartAgain, &M::Game1, TMenuKind::Command, TTextId::NewGame, NoText, nullptr, nullptr, None,
     &F::M_StartNewGame},
    {"M_NewGame", &M::M_NewGame, &M::Game1, TMenuKind::Command, TTextId::Deal, NoText, nullptr, nullptr, Qt::Key_F2,
     &F::G_NewGame},
    {"ShowLog", &M::ShowLog, &M::Game1, TMenuKind::Hidden, NoText, NoText, nullptr, "Show Hide Log",
     Qt::CTRL | Qt::ALT | Qt::Key_L, nullptr},
    {"Statistic1", &M::Statistic1, &M::Game1, TMenuKind::Command, TTextId::Statistic, NoText, nullptr, nullptr,
     Qt::Key_F10, &F::M_ShowStat},
    {"Options1", &M::Options1, &M::Game1, TMenuKind::Command, TTextId::Options, NoText, nullptr, nullptr, Qt::Key_F9,
     &F::M_OptionsClick},
    {"M_Save", &M::M_Save, &M::Game1, TMenuKind::Command, TTextId::Save, TTextId::GameWord, nullptr, nullptr,
     Qt::CTRL | Qt::Key_S, &F::M_SaveClick},
    {"M_Load", &M::M_Load, &M::Game1, TMenuKind::Command, TTextId::Load, TTextId::GameWord, nullptr, nullptr,
     Qt::CTRL | Qt::Key_L, &F::M_LoadClick},
    {"M_Continue", &M::M_Continue, &M::Game1, TMenuKind::Command, NoText, NoText, nullptr, nullptr, None,
     &F::M_ContinueClick, &THistoryTexts::ContinueMenu},
    {"M_History", &M::M_History, &M::Game1, TMenuKind::Command, NoText, NoText, nullptr, nullptr, Qt::CTRL | Qt::Key_H,
     &F::M_HistoryClick, &THistoryTexts::HistoryMenu},
    {"M_Invite", &M::M_Invite, &M::Game1, TMenuKind::Command, NoText, NoText, nullptr, nullptr, None, &F::M_InviteClick,
     nullptr, &TNetworkTexts::InviteMenu},
    {"M_Join", &M::M_Join, &M::Game1, TMenuKind::Command, NoText, NoText, nullptr, nullptr, None, &F::M_JoinClick,
     nullptr, &TNetworkTexts::JoinMenu},
    {"ExitGame", &M::ExitGame, &M::Game1, TMenuKind::Command, TTextId::Exit, NoText, nullptr, nullptr,
     Qt::ALT | Qt::Key_X, &F::M_WindowClose},
    {"M_WatchComputers", &M::M_WatchComputers, &M::Game1, TMenuKind::Toggle, NoText, NoText,
     &TTableOptionTexts::WatchComputers, nullptr, None, &F::M_WatchComputersClick},
    {"M_GrowTable", &M::M_GrowTable, &M::Game1, TMenuKind::Toggle, NoText, NoText, &TTableOptionTexts::GrowWithWindow,
     nullptr, None, &F::M_GrowTableClick},
    {"M_AnimateTable", &M::M_AnimateTable, &M::Game1, TMenuKind::Toggle, NoText, NoText,
     &TTableOptionTexts::AnimateTable, nullptr, None, &F::M_AnimateTableClick},
    {"M_Sounds", &M::M_Sounds, &M::Game1, TMenuKind::Toggle, NoText, NoText, &TTableOptionTexts::Sounds, nullptr, None,
     &F::M_SoundsClick},
    {"M_ChancesHint", &M::M_ChancesHint, &M::Game1, TMenuKind::Toggle, NoText, NoText, &TTableOptionTexts::ChancesHint,
     nullptr, None, &F::M_ChancesHintClick},
    {"M_ComputerPlayers", &M::M_ComputerPlayers, &M::Game1, TMenuKind::Menu, NoText, NoText,
     &TTableOptionTexts::ComputerPlayers, nullptr, None, nullptr},
    {"M_PlayersEasy", &M::M_PlayersEasy, &M::M_ComputerPlayers, TMenuKind::Choice, NoText, NoText,
     &TTableOptionTexts::Easy, nullptr, None, &F::M_PlayersEasyClick},
    {"M_PlayersClassic", &M::M_PlayersClassic, &M::M_ComputerPlayers, TMenuKind::Choice, NoText, NoText,
     &TTableOptionTexts::Classic, nullptr, None, &F::M_PlayersClassicClick},
    {"M_PlayersStrong", &M::M_PlayersStrong, &M::M_ComputerPlayers, TMenuKind::Choice, NoText, NoText,
     &TTableOptionTexts::Strong, nullptr, None, &F::M_PlayersStrongClick},
    {"MGamer", &M::MGamer, nullptr, TMenuKind::Menu, TTextId::Player, NoText, nullptr, nullptr, None, nullptr},
    {"MPlay", &M::MPlay, &M::MGamer, TMenuKind::Command, TTextId::Play, NoText, nullptr, nullptr, Qt::Key_F3,
     &F::P_Play},
    {"MDrop", &M::MDrop, &M::MGamer, TMenuKind::Command, TTextId::Drop, NoText, nullptr, nullptr, Qt::Key_F4,
     &F::P_Drop},
    {"MOpen", &M::MOpen, &M::MGamer, TMenuKind::Command, TTextId::Open, NoText, nullptr, nullptr, Qt::Key_F5,
     &F::P_OpenAll},
    {"Statistic2", &M::Statistic2, nullptr, TMenuKind::Command, TTextId::Statistic, NoText, nullptr, nullptr,
     Qt::Key_F10, &F::M_ShowStat},
    {"Options2", &M::Options2, nullptr, TMenuKind::Command, TTextId::Options, NoText, nullptr, nullptr, Qt::Key_F9,
     &F::M_OptionsClick},
    {"Help1", &M::Help1, nullptr, TMenuKind::Menu, TTextId::Help, NoText, nullptr, nullptr, None, nullptr},
    {"M_Help", &M::M_Help, &M::Help1, TMenuKind::Command, TTextId::Overview, NoText, nullptr, nullptr, None,
     &F::M_HelpClick},
    {"M_Rules", &M::M_Rules, &M::Help1, TMenuKind::Command, TTextId::Rules, NoText, nullptr, nullptr, None,
     &F::M_RulesClick},
    {"M_How_Play", &M::M_How_Play, &M::Help1, TMenuKind::Command, TTextId::HowToPlay, NoText, nullptr, nullptr, None,
     &F::M_How_PlayClick},
    {"M_About", &M::M_About, &M::Help1, TMenuKind::Command, TTextId::About, NoText, nullptr, nullptr, None,
     &F::M_AboutClick},
}};

namespace {

// The caption comes from the first source that is set, in this order: option, history, network,
// general text, fixed text. An item should therefore name just one of them. ShowLog has none of
// the first four and shows its fixed English words in every language.
QString MenuCaption(const TMenuItem& item, const TTextTable& texts, const TTableOptionTexts& optionTexts,
                    const THistoryTexts& historyTexts, const TNetworkTexts& networkTexts) {
  if (item.OptionText) return Utf8(optionTexts.*item.OptionText);
  if (item.HistoryText) return Utf8(historyTexts.*item.HistoryText);
  if (item.NetworkText) return Utf8(networkTexts.*item.NetworkText);
  if (!item.Text) return QString::fromLatin1(item.FixedText);
  QString caption = QString::fromStdString(TextOf(texts, *item.Text));
  // Joins two entries of the table with a space: M_Save puts the text of Save before that of
  // GameWord.
  if (item.SecondText) caption += QLatin1Char(' ') + QString::fromStdString(TextOf(texts, *item.SecondText));
  return caption;
}
}  // namespace

// Walks the table once, in order, creating an action for each row and storing it in the field of
// menu that the row names. The order of rows is the order on screen. A menu's row must stand
// before the rows under it, as M_ComputerPlayers stands before its three choices. Captions stay
// empty until ApplyMenuTexts() sets them.
void BuildMainMenu(TForm_m& form, TMainMenu& menu) {
  QMenuBar* bar = form.menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // The menus made so far, each found by the member pointer that its items carry in Under.
  std::vector<std::pair<QAction * TMainMenu::*, QMenu*>> menus;
  // The search result is used without a check for the end, so the menu asked for must already be
  // in the list. That is why the order of the table matters.
  const auto menuOf = [&menus](QAction* TMainMenu::*under) {
    return std::find_if(menus.begin(), menus.end(), [under](const auto& entry) { return entry.first == under; })
        ->second;
  };
  for (const TMenuItem& item : MainMenuItems) {
    QAction* action = nullptr;
    if (item.Kind == TMenuKind::Menu) {
      // A menu with a parent becomes a submenu of it, and one without goes on the bar.
      QMenu* sub = item.Under ? menuOf(item.Under)->addMenu(QString()) : bar->addMenu(QString());
      sub->setObjectName(QString::fromLatin1(item.Name));
      menus.emplace_back(item.Action, sub);
      // A menu brings its own action. Stored like the others, it lets ApplyMenuTexts() set the
      // menu's title the same way as an item's caption.
      action = sub->menuAction();
    } else {
      // The form owns the action, since adding it to a menu or to the bar does not pass on
      // ownership.
      action = new QAction(&form);
      if (item.Under) {
        menuOf(item.Under)->addAction(action);
      } else {
        bar->addAction(action);
        // The bar's copy of a shortcut would clash with its twin in a menu: it applies
        // only while the bar itself has the focus, the twin serves the window.
        action->setShortcutContext(Qt::WidgetShortcut);
      }
      // Tests the key for the None marker, so items such as M_StartAgain get no shortcut at all.
      if (item.Shortcut.key() != Qt::Key_unknown) action->setShortcut(QKeySequence(item.Shortcut));
      // The action still exists with its name, its shortcut and its place in the menu, but is not
      // displayed.
      if (item.Kind == TMenuKind::Hidden) action->setVisible(false);
      if (item.Kind == TMenuKind::Toggle || item.Kind == TMenuKind::Choice) action->setCheckable(true);
      // The choices of one menu exclude each other.
      if (item.Kind == TMenuKind::Choice) {
        QMenu* under = menuOf(item.Under);
        // The first choice of a menu creates the group as a child of that menu and the later ones
        // find it there: M_PlayersEasy makes it, M_PlayersClassic and M_PlayersStrong join. Only
        // direct children are searched, so a group in a submenu is not taken by mistake. A new
        // group is exclusive by default.
        auto* group = under->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
        if (!group) group = new QActionGroup(under);
        group->addAction(action);
      }
      // ShowLog has no handler here and is left unconnected. The signal is triggered(), not
      // toggled(), so setting a check mark from code does not run the handler.
      if (item.Handler) QObject::connect(action, &QAction::triggered, &form, item.Handler);
    }
    action->setObjectName(QString::fromLatin1(item.Name));
    // Writes through the member pointer of the row, so a new item needs a field in TMainMenu as
    // well as a row in the table.
    menu.*item.Action = action;
  }
}

// Needs the actions that BuildMainMenu() stored. It sets every caption anew, so it can be called
// again when the language changes.
void ApplyMenuTexts(const TMainMenu& menu, const TTextTable& texts, const TTableOptionTexts& optionTexts,
                    const THistoryTexts& historyTexts, const TNetworkTexts& networkTexts,
                    const std::vector<TCaptionItem>& barNeighbours) {
  const auto caption = [&](const TMenuItem& item) {
    return MenuCaption(item, texts, optionTexts, historyTexts, networkTexts);
  };
  // The items of one menu share its Alt keys; a hidden item is a group of its own.
  const auto itemsUnder = [&menu, &caption](QAction* TMainMenu::*under) {
    std::vector<TCaptionItem> group;
    for (const TMenuItem& item : MainMenuItems) {
      // A null under selects the items of the bar itself: Game1, MGamer, Statistic2, Options2 and
      // Help1.
      if (item.Under == under && item.Kind != TMenuKind::Hidden) group.push_back({menu.*item.Action, caption(item)});
    }
    return group;
  };
  std::vector<TCaptionItem> bar = itemsUnder(nullptr);
  // Other widgets beside the bar join its group, so that their Alt keys are handed out together
  // with those of the bar's items.
  bar.insert(bar.end(), barNeighbours.begin(), barNeighbours.end());
  SetCaptions(bar);
  for (const TMenuItem& item : MainMenuItems) {
    // A submenu takes part twice: its title in the group of the menu above it, and its items in a
    // group of their own.
    if (item.Kind == TMenuKind::Menu) SetCaptions(itemsUnder(item.Action));
    // On its own, the hidden item takes no Alt key away from the visible items of its menu.
    if (item.Kind == TMenuKind::Hidden) SetCaptions({{menu.*item.Action, caption(item)}});
  }
}
