// SPDX-License-Identifier: GPL-3.0-or-later
// What no seat may ever receive: another seat's card before the show-down.

const Card = /^(joker|[ATJQK][CDHS])$/;

// The problems in the messages one seat received, each as a line; none is the pass.
export function cardProblems(messages, who) {
  const problems = [];
  let seat = -1;
  messages.forEach((message, index) => {
    const where = `${who}, message ${index} (${message.type})`;
    if (message.type === "welcome") seat = message.seat;
    if (message.type !== "view") {
      if (JSON.stringify(message).match(/"cards"/)) problems.push(`${where}: cards outside a view`);
      return;
    }
    if (message.seat !== seat) problems.push(`${where}: a view of seat ${message.seat} for seat ${seat}`);
    (message.seats ?? []).forEach((shown, other) => {
      const cards = shown.cards ?? [];
      if (cards.length === 0) return;
      if (cards.length !== 3 || !cards.every((card) => Card.test(card))) problems.push(`${where}: seat ${other} holds ${cards}`);
      if (other !== seat && !message.cardsOpen) problems.push(`${where}: seat ${other}'s cards before the show-down`);
      if (!shown.faceUp) problems.push(`${where}: seat ${other}'s cards sent face down`);
    });
  });
  return problems;
}
