// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/game_settings.h"
#include "settings/ini_file.h"
#include "texts/languages.h"

// "Tarv.ini" in the given directory (the current one at start-up, fixed for the run).
std::string SettingsPath(const std::string& currentDirectory);

// Fills settings from the file. Missing, empty, non-numeric and out-of-range values fall back
// silently; a missing name keeps the name settings holds now, which is why start-up reads
// twice: once for Lang, then again after the language's default names are in place.
void ReadSettingsFile(const TIniFile& file, GameSettings& settings);

// The start-up order: read the file (for Lang), select that language, put its default names
// in place, read again, so the names the file holds win and the defaults fill the rest.
void LoadStartupSettings(const TIniFile& file, GameSettings& settings, TTextTable& langTexts,
                         const TNameTable*& defaultNames);

// Stores Players, Money, MinBet, MaxBet, Lang and the five names in this order, in one
// replacement of the file; throws TIniWriteError, leaving the file as it was, when it cannot.
void WriteSettingsFile(TIniFile& file, const GameSettings& settings);
