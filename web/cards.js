// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures as the host serves them: /art/<id>.svg, numbered as the desktop
// table numbers them.

const Ranks = "ATJQK";
const Suits = "CDHS";
export const CardBack = 22;
const FirstPortrait = 23;

// The picture of a card named as the protocol names it ("QH", "joker"), or 0 for a name
// that is no card.
export function cardPicture(card) {
  if (card === "joker") return 21;
  if (typeof card !== "string" || card.length !== 2) return 0;
  const rank = Ranks.indexOf(card[0]);
  const suit = Suits.indexOf(card[1]);
  return rank < 0 || suit < 0 ? 0 : suit * 5 + rank + 1;
}

export function portraitPicture(seat) {
  return FirstPortrait + seat;
}

export function pictureUrl(id) {
  return `/art/${id}.svg`;
}
