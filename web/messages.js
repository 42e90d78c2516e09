// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes and questions the host sends the seat, one at a time in a modal dialog, in
// the order they came: a box is read and closed, a question answered yes or no.

import { shownText } from "./texts.js";

export class TMessages {
  // answer(yes) sends the seat's answer to the question shown.
  constructor(dialog, answer) {
    this.dialog = dialog;
    this.answer = answer;
    this.queue = [];
    this.shown = null;
    this.caption = dialog.querySelector("#message-caption");
    this.text = dialog.querySelector("#message-text");
    this.yes = dialog.querySelector("#message-yes");
    this.no = dialog.querySelector("#message-no");
    this.ok = dialog.querySelector("#message-ok");
    dialog.addEventListener("close", () => this.closed(dialog.returnValue));
    // Escape answers a question with no, as the desktop's box does.
    dialog.addEventListener("cancel", () => {
      dialog.returnValue = this.shown?.type === "question" ? "no" : "ok";
    });
  }

  setTexts(texts) {
    this.texts = texts;
  }

  get open() {
    return this.shown !== null;
  }

  add(message) {
    this.queue.push(message);
    if (!this.shown) this.next();
  }

  next() {
    this.shown = this.queue.shift() ?? null;
    if (!this.shown) return;
    const question = this.shown.type === "question";
    this.caption.textContent = shownText(this.shown.caption) || this.texts.title;
    this.text.textContent = shownText(this.shown.text);
    this.dialog.dataset.icon = typeof this.shown.icon === "string" ? this.shown.icon : "information";
    this.dialog.dataset.kind = this.shown.type;
    this.yes.hidden = !question;
    this.no.hidden = !question;
    this.ok.hidden = question;
    this.dialog.returnValue = "";
    this.dialog.showModal();
    (question ? this.yes : this.ok).focus();
  }

  closed(value) {
    if (this.shown?.type === "question") this.answer(value === "yes");
    this.shown = null;
    this.next();
  }
}
