#include "texts/languages.h"

#include <algorithm>

const NameTable& DefaultNamesOf(uint16_t language) {
  return language == LanguageEnglish ? EnglishNames : RussianNames;
}

bool SelectLanguage(uint16_t language, TextTable& langTexts, const NameTable*& defaultNames) {
  const std::array<std::string_view, TextCount>* texts;
  const NameTable* names;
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
  std::copy(texts->begin(), texts->end(), langTexts.begin());
  defaultNames = names;
  return true;
}
