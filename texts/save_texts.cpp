// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/save_texts.h"

#include "texts/languages.h"

namespace {
// Filled by position in TSaveTexts. The first and third end without a blank because the text that
// adds the file name supplies it.
const TSaveTexts English{
    "Can't make backup file",
    "Save without backup?",
    "The previous game is still in",
};

const TSaveTexts Russian{
    "Не могу создать резервную копию",
    "Записать без резервной копии?",
    "Прежняя игра осталась в файле",
};
}  // namespace

const TSaveTexts& SaveTextsFor(uint16_t language) { return language == LanguageRussian ? Russian : English; }
