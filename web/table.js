// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the seat's table from the host's view: every word comes from the view, the page
// only places it. The player's own seat is at the bottom, the others clockwise from it.

import { CardBack, cardPicture, pictureUrl, portraitPicture } from "./cards.js";
import { cardName, shownText } from "./texts.js";

export const Seats = 5;

function element(tag, className) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  return made;
}

// Sets an image's picture only when it changes, so that nothing flickers.
function showPicture(image, id) {
  const url = pictureUrl(id);
  if (image.getAttribute("src") !== url) image.setAttribute("src", url);
}

class TSeatPlace {
  constructor(root) {
    this.root = root;
    this.portrait = element("img", "portrait");
    this.portrait.alt = "";
    this.name = element("span", "name");
    this.label = element("span", "label");
    this.timer = element("span", "timer");
    this.hand = element("div", "hand");
    this.cards = [0, 1, 2].map(() => {
      const card = element("img", "card");
      card.alt = "";
      this.hand.append(card);
      return card;
    });
    const who = element("div", "who");
    who.append(this.name, this.label);
    root.append(this.portrait, who, this.timer, this.hand);
    root.setAttribute("role", "group");
  }

  show(seat, shown, view) {
    this.root.hidden = !shown.seated;
    this.root.dataset.seat = String(seat);
    showPicture(this.portrait, portraitPicture(seat));
    this.name.textContent = shown.name;
    this.label.textContent = shown.label;
    // As the desktop's seat label is heard: the name with a colon, then the label.
    this.root.setAttribute("aria-label", shown.label ? `${shown.name}: ${shown.label}` : `${shown.name}:`);
    this.root.classList.toggle("to-act", view.dealRunning && view.toAct === seat);
    this.root.classList.toggle("waiting", view.waitingSeat === seat);
    this.root.classList.toggle("away", shown.person && !shown.connected);
    this.hand.hidden = !shown.hand;
    const faceUp = shown.faceUp && shown.cards.length === 3;
    this.cards.forEach((card, k) => showPicture(card, faceUp ? cardPicture(shown.cards[k]) || CardBack : CardBack));
  }

  showTimer(seconds) {
    this.timer.textContent = seconds > 0 ? String(seconds) : "";
    this.root.classList.toggle("hurry", seconds > 0);
  }
}

// A seat of the view with every field of the right type, whatever the host sent.
function checkedSeat(seat) {
  const cards = Array.isArray(seat?.cards) ? seat.cards.filter((card) => typeof card === "string") : [];
  return {
    name: shownText(seat?.name),
    label: shownText(seat?.label),
    seated: seat?.seated === true,
    hand: seat?.hand === true,
    faceUp: seat?.faceUp === true,
    cards,
    person: seat?.person === true,
    connected: seat?.connected !== false,
  };
}

export class TTableDrawing {
  constructor(document) {
    const find = (id) => document.getElementById(id);
    this.felt = find("felt");
    this.places = [...this.felt.querySelectorAll(".seat")].map((root) => new TSeatPlace(root));
    this.spoken = find("hands-spoken");
    this.pot = find("pot");
    this.potText = find("pot-text");
    this.status = find("status");
    this.bet = find("bet");
    this.money = find("money");
    this.points = find("points");
    this.countdown = find("countdown");
    this.ownSeat = 0;
    this.seats = [];
    this.texts = null;
  }

  placeOf(seat) {
    return (seat - this.ownSeat + Seats) % Seats;
  }

  setTexts(texts) {
    this.texts = texts;
    this.felt.setAttribute("aria-label", texts.table);
  }

  show(view) {
    if (Number.isInteger(view.seat) && view.seat >= 0 && view.seat < Seats) this.ownSeat = view.seat;
    const seats = Array.isArray(view.seats) ? view.seats : [];
    this.seats = Array.from({ length: Seats }, (_, seat) => checkedSeat(seats[seat]));
    this.seats.forEach((shown, seat) => this.places[this.placeOf(seat)].show(seat, shown, view));
    this.potText.textContent = shownText(view.pot);
    this.pot.setAttribute("aria-label", `${this.texts.kon} ${shownText(view.pot)}`.trim());
    this.status.textContent = shownText(view.status);
    this.bet.textContent = shownText(view.bet);
    this.money.textContent = shownText(view.money);
    this.points.textContent = shownText(view.points);
    this.spoken.textContent = this.spokenHands();
    if (view.toAct !== this.countdownSeat) this.showCountdown(-1, 0);
  }

  // Every hand in the deal by card names where the seat may see them, as the desktop's
  // table describes itself to a screen reader.
  spokenHands() {
    const hands = [];
    this.seats.forEach((shown) => {
      if (!shown.hand) return;
      const names = shown.faceUp ? shown.cards.map((card) => cardName(card, this.texts)).filter(Boolean) : [];
      hands.push(`${shown.name}: ${names.length ? names.join(", ") : this.texts.faceDown}`);
    });
    return hands.join("; ");
  }

  // The last seconds of a person's turn: at his seat, and on everyone's countdown line.
  showCountdown(seat, seconds) {
    this.places.forEach((place) => place.showTimer(0));
    this.countdownSeat = seconds > 0 ? seat : -1;
    this.countdown.hidden = seconds <= 0;
    if (seconds <= 0 || seat < 0 || seat >= Seats) return;
    this.places[this.placeOf(seat)].showTimer(seconds);
    const name = this.seats[seat]?.name ?? "";
    this.countdown.textContent = `${name}: ${seconds} ${this.texts.countdown}`;
    this.countdown.classList.toggle("own", seat === this.ownSeat);
  }
}
