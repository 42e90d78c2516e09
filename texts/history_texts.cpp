// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/history_texts.h"

#include "texts/languages.h"

namespace {
// The strings fill THistoryTexts by position, so their order must follow its declaration: the ten
// from "deals" to "Svara re-deal" become Dealer to SvaraDeal. Two neighbours swapped by mistake
// still compile and show the wrong words.
const THistoryTexts English{
    "History of deals",
    "Continue the last game",
    "There is no game to continue.",
    "The history of deals could not be read; it is kept as",
    "A new history is started.",
    "A file that is not your own was in the way of the history of deals; it is kept as",
    "Your history of deals is unchanged.",
    "The history of deals cannot be kept beside a file that is not your own:",
    "The history of deals cannot be written to the file",
    "The history of deals cannot be written in",
    "The game goes on without it.",
    "No history of deals is kept.",
    {"When", "Pot", "Winner", "You won or lost"},
    "Svara",
    {"New game", "New options", "Game loaded", "Program closed", "Turn failed"},
    "deals",
    "bets",
    "drops",
    "opens",
    "joins the Svara for",
    "wins the pot",
    "Svara between",
    "points",
    "Continued from a saved game",
    "Svara re-deal",
    "before",
    "after",
    "All games",
    {"Name", "Deals", "Won", "Svaras", "Svaras won", "Money won", "Money lost", "Biggest pot", "Best hand", "Games won",
     "Games lost"},
};

// A field added to THistoryTexts needs its string at the same place here and in the English set;
// left out at the end, it is silently empty. These are plain literals, so they are UTF-8 only
// while the source is saved and compiled as such.
const THistoryTexts Russian{
    "История раздач",
    "Продолжить последнюю игру",
    "Нет игры, которую можно продолжить.",
    "Историю раздач не удалось прочитать; она сохранена как",
    "Начата новая история.",
    "Чужой файл мешал истории раздач; он сохранён как",
    "Ваша история раздач не изменилась.",
    "Историю раздач нельзя вести рядом с чужим файлом",
    "Историю раздач невозможно записать в файл",
    "Историю раздач невозможно записать в папку",
    "Игра продолжается без неё.",
    "История раздач не ведётся.",
    {"Когда", "Банк", "Победитель", "Ваш выигрыш"},
    "Свара",
    {"Новая игра", "Новые настройки", "Загружена игра", "Выход из программы", "Ошибка хода"},
    "сдаёт",
    "ставит",
    "падает",
    "вскрывает",
    "входит в свару за",
    "берёт банк",
    "Свара между",
    "очков",
    "Продолжение сохранённой игры",
    "Переигровка свары",
    "до",
    "после",
    "Все игры",
    {"Имя", "Раздач", "Побед", "Свар", "Свар выиграно", "Выиграно", "Проиграно", "Самый большой банк", "Лучшая рука",
     "Игр выиграно", "Игр проиграно"},
};
}  // namespace

// The reference is to a constant that lives as long as the program, so a caller may keep it. A
// code of 7 gives English here, whereas DefaultNamesOf(7) gives the Russian names.
const THistoryTexts& HistoryTextsFor(uint16_t language) { return language == LanguageRussian ? Russian : English; }
