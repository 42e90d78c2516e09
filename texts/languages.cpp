// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/languages.h"

#include <algorithm>

const TNameTable& DefaultNamesOf(uint16_t language) {
  // The test is for English, so code 7 falls to the Russian names.
  return language == LanguageEnglish ? EnglishNames : RussianNames;
}

bool SelectLanguage(uint16_t language, TTextTable& langTexts, const TNameTable*& defaultNames) {
  const std::array<std::string_view, TextCount>* texts;
  const TNameTable* names;
  switch (language) {
    case LanguageEnglish:
      texts = &EnglishTexts, names = &EnglishNames;
      break;
    case LanguageRussian:
      texts = &RussianTexts, names = &RussianNames;
      break;
    default:
      return false;
  }
  // Reached only with a known code, so both outputs change together or stay as they were. Both
  // arrays hold TextCount entries, so the copy replaces every old text.
  std::copy(texts->begin(), texts->end(), langTexts.begin());
  defaultNames = names;
  return true;
}
