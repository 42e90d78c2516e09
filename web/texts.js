// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own words in both languages. The table's words (labels, status line, pot,
// bet, money, points, boxes, questions) come from the host in the seat's language; these
// are only the captions around them, the same as the desktop table's where it has them.

const English = {
  title: "Card Game Tarv",
  join: "Sit down",
  name: "Name",
  language: "Language",
  deal: "Deal",
  play: "Play",
  drop: "Drop",
  open: "Open",
  raise: "Raise the bet",
  lower: "Lower the bet",
  bet: "Bet",
  kon: "Kon",
  yes: "Yes",
  no: "No",
  ok: "OK",
  connecting: "Connecting to the table...",
  reconnecting: "The connection is lost; connecting again...",
  noCode: "This link has no join code: ask the host for the whole link.",
  ended: "The table has ended.",
  countdown: "seconds left",
  table: "Card table",
  faceDown: "cards face down",
  ranks: { A: "Ace", T: "Ten", J: "Jack", Q: "Queen", K: "King", joker: "Joker" },
  suits: { C: " of clubs", D: " of diamonds", H: " of hearts", S: " of spades" },
};

const Russian = {
  title: "Карточная игра Тарв",
  join: "Сесть за стол",
  name: "Имя",
  language: "Язык",
  deal: "Раздать",
  play: "Играть",
  drop: "Упасть",
  open: "Вскрыть",
  raise: "Поднять ставку",
  lower: "Снизить ставку",
  bet: "Ставка",
  kon: "Кон",
  yes: "Да",
  no: "Нет",
  ok: "OK",
  connecting: "Соединение со столом...",
  reconnecting: "Связь потеряна; соединяемся снова...",
  noCode: "В ссылке нет кода: попросите у хозяина стола всю ссылку.",
  ended: "Стол закрыт.",
  countdown: "секунд осталось",
  table: "Карточный стол",
  faceDown: "карты закрыты",
  ranks: { A: "туз", T: "десятка", J: "валет", Q: "дама", K: "король", joker: "джокер" },
  suits: { C: " треф", D: " бубен", H: " червей", S: " пик" },
};

export const Languages = ["en", "ru"];

export function textsFor(language) {
  return language === "ru" ? Russian : English;
}

// A card's spoken name, as a screen reader hears it at the desktop table.
export function cardName(card, texts) {
  if (card === "joker") return texts.ranks.joker;
  const rank = texts.ranks[card[0]];
  const suit = texts.suits[card[1]];
  return rank && suit ? rank + suit : "";
}

// A text of the host as the page shows it: the program's texts break lines with "\r";
// anything that is not a string shows as nothing.
export function shownText(value) {
  return typeof value === "string" ? value.replaceAll("\r", "\n") : "";
}
