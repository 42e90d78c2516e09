// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/options_texts.h"

#include "texts/languages.h"

namespace {
// A translation must keep both %1 and %2, since the name and its rejected characters are put in
// their places.
const TOptionsTexts English{
    "Name %1: the settings file cannot keep %2",
};

const TOptionsTexts Russian{
    "Имя %1: файл настроек не может сохранить %2",
};
}  // namespace

const TOptionsTexts& OptionsTextsFor(uint16_t language) { return language == LanguageRussian ? Russian : English; }
