// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "texts/history_texts.h"
#include "texts/languages.h"
#include "texts/network_texts.h"
#include "texts/table_option_texts.h"
#include "ui/mnemonics.h"

class QAction;
class TForm_m;

// The actions of MainMenu1, one per item; a menu is represented by its menu action.
struct TMainMenu {
  QAction* Game1 = nullptr;
  QAction* M_StartAgain = nullptr;
  QAction* M_NewGame = nullptr;
  QAction* ShowLog = nullptr;
  QAction* Statistic1 = nullptr;
  QAction* Options1 = nullptr;
  QAction* M_Save = nullptr;
  QAction* M_Load = nullptr;
  QAction* M_Continue = nullptr;
  QAction* M_History = nullptr;
  QAction* M_Invite = nullptr;
  QAction* M_Join = nullptr;
  QAction* ExitGame = nullptr;
  QAction* M_WatchComputers = nullptr;
  QAction* M_GrowTable = nullptr;
  QAction* M_AnimateTable = nullptr;
  QAction* M_Sounds = nullptr;
  QAction* M_ChancesHint = nullptr;
  QAction* M_ComputerPlayers = nullptr;
  QAction* M_PlayersEasy = nullptr;
  QAction* M_PlayersClassic = nullptr;
  QAction* M_PlayersStrong = nullptr;
  QAction* MGamer = nullptr;
  QAction* MPlay = nullptr;
  QAction* MDrop = nullptr;
  QAction* MOpen = nullptr;
  QAction* Statistic2 = nullptr;
  QAction* Options2 = nullptr;
  QAction* Help1 = nullptr;
  QAction* M_Help = nullptr;
  QAction* M_Rules = nullptr;
  QAction* M_How_Play = nullptr;
  QAction* M_About = nullptr;
};

// A Toggle is a command with a check mark that it turns on and off; a Choice is one of the
// items of its menu of which one is checked.
enum class TMenuKind { Menu, Command, Toggle, Choice, Hidden };

// One row of the menu: the caption is the text Text, followed by a blank and the text
// SecondText when that is set; without a Text it is the table option's text OptionText,
// the history's text HistoryText, the network's NetworkText, or else FixedText.
struct TMenuItem {
  const char* Name;
  QAction* TMainMenu::*Action;
  QAction* TMainMenu::*Under;  // nullptr: on the menu bar
  TMenuKind Kind;
  std::optional<TTextId> Text;
  std::optional<TTextId> SecondText;
  std::string_view TTableOptionTexts::*OptionText;
  const char* FixedText;
  QKeyCombination Shortcut;    // Qt::Key_unknown: none
  void (TForm_m::*Handler)();  // nullptr: the item does nothing
  std::string_view THistoryTexts::*HistoryText = nullptr;
  std::string_view TNetworkTexts::*NetworkText = nullptr;
};

extern const std::array<TMenuItem, 33> MainMenuItems;

// Creates the menu bar of the window from MainMenuItems.
void BuildMainMenu(TForm_m& form, TMainMenu& menu);
// Captions with mnemonics; the menu bar shares the window's Alt key with barNeighbours.
void ApplyMenuTexts(const TMainMenu& menu, const TTextTable& texts, const TTableOptionTexts& optionTexts,
                    const THistoryTexts& historyTexts, const TNetworkTexts& networkTexts,
                    const std::vector<TCaptionItem>& barNeighbours);
