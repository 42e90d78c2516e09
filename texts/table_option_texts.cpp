#include "texts/table_option_texts.h"

#include "texts/languages.h"

namespace {
const TableOptionTexts English{
    "Watch the computers play",
    "Table grows with the window",
    "Now plays",
};

const TableOptionTexts Russian{
    "Следить за ходами компьютеров",
    "Стол растёт вместе с окном",
    "Ходит",
};
}  // namespace

const TableOptionTexts& TableOptionTextsFor(uint16_t language) {
  return language == LanguageRussian ? Russian : English;
}
