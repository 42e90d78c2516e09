// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "texts/text_id.h"

// Every text shown in the user's language comes from one table of 80 entries, indexed the
// same in both languages. Texts are UTF-8; "\r" (code 13) breaks the line in boxes and hints.
inline constexpr int TextCount = 80;
using TTextTable = std::array<std::string, TextCount>;
using TNameTable = std::array<std::string_view, 5>;

inline const std::string& TextOf(const TTextTable& texts, TTextId id) { return texts[static_cast<std::size_t>(id)]; }

inline constexpr uint16_t LanguageEnglish = 0;
inline constexpr uint16_t LanguageRussian = 1;

extern const std::array<std::string_view, TextCount> EnglishTexts, RussianTexts;
extern const TNameTable EnglishNames, RussianNames;

// The default names of language 0 (English) or 1 (Russian); Russian for any other code.
const TNameTable& DefaultNamesOf(uint16_t language);

// Copies language 0 (English) or 1 (Russian) into langTexts and points defaultNames at its
// name table. Any other code changes nothing and returns false.
bool SelectLanguage(uint16_t language, TTextTable& langTexts, const TNameTable*& defaultNames);
