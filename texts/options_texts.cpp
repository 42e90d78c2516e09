#include "texts/options_texts.h"

#include "texts/languages.h"

namespace {
const OptionsTexts English{
    "Name %1: the settings file cannot keep %2",
};

const OptionsTexts Russian{
    "Имя %1: файл настроек не может сохранить %2",
};
}  // namespace

const OptionsTexts& OptionsTextsFor(uint16_t language) { return language == LanguageRussian ? Russian : English; }
