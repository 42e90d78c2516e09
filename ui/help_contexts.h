// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help file's topics that the windows and the Help menu open.
inline constexpr int MainHelpContext = 1001;     // the overview: the table and the statistics
inline constexpr int OptionsHelpContext = 1002;  // the options dialog
inline constexpr int RulesHelpContext = 1003;
inline constexpr int HowToPlayHelpContext = 1004;
// Each topic has an English page of its own, its context this far above the Russian one.
inline constexpr int EnglishHelpContexts = 1000;
