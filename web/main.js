// SPDX-License-Identifier: GPL-3.0-or-later
// The browser seat: the join form, then the table of the player's seat, driven by the
// host's messages. Every text from the host or a player is set as text, never as markup.

import { TTableConnection } from "./connection.js";
import { TMessages } from "./messages.js";
import { TTableDrawing } from "./table.js";
import { bindKeys } from "./keys.js";
import { Languages, textsFor } from "./texts.js";

const find = (id) => document.getElementById(id);

// The join code of the link /?code=CODE.
function joinCode() {
  const code = new URLSearchParams(location.search).get("code");
  return code && code.trim() ? code.trim() : "";
}

function browserLanguage() {
  return (navigator.language || "").toLowerCase().startsWith("ru") ? "ru" : "en";
}

// The page's own captions in the chosen language.
function applyTexts(texts, language) {
  document.documentElement.lang = language;
  document.title = texts.title;
  const captions = {
    "join-title": texts.title,
    "join-name-caption": texts.name,
    "join-language-caption": texts.language,
    "join-button": texts.join,
    "bet-caption": texts.bet,
    deal: texts.deal,
    play: texts.play,
    drop: texts.drop,
    open: texts.open,
    "message-yes": texts.yes,
    "message-no": texts.no,
    "message-ok": texts.ok,
  };
  for (const [id, caption] of Object.entries(captions)) find(id).textContent = caption;
  find("raise").title = texts.raise;
  find("lower").title = texts.lower;
}

function showNotice(text) {
  const notice = find("notice");
  notice.textContent = text;
  notice.hidden = !text;
}

function start() {
  const code = joinCode();
  let texts = textsFor(browserLanguage());
  applyTexts(texts, browserLanguage());
  if (!code) {
    showNotice(texts.noCode);
    return;
  }
  const drawing = new TTableDrawing(document);
  drawing.setTexts(texts);
  let connection = null;
  const messages = new TMessages(find("message"), (yes) => connection?.answer(yes));
  messages.setTexts(texts);

  const listener = {
    state(name) {
      document.body.dataset.connection = name;
      if (name === "connecting") showNotice(texts.connecting);
      else if (name === "lost") showNotice(texts.reconnecting);
      else if (name === "open") showNotice("");
    },
    message(message) {
      switch (message.type) {
        case "welcome":
          find("join").hidden = true;
          find("table").hidden = false;
          break;
        case "view":
          if (document.body.dataset.connection === "open") showNotice("");
          drawing.show(message);
          // How many views the page has drawn: the tests time the first.
          document.body.dataset.views = String(Number(document.body.dataset.views || 0) + 1);
          break;
        case "countdown":
          if (Number.isInteger(message.seat) && Number.isInteger(message.seconds)) {
            drawing.showCountdown(message.seat, message.seconds);
          }
          break;
        case "box":
        case "question":
          messages.add(message);
          break;
        case "refused":
        case "closed":
          // A refused command is told on the notice line (the host's box, if any, tells
          // the rest); a refused hello or a closed table ends the page's table.
          showNotice(typeof message.text === "string" && message.text ? message.text : connection?.ended ? texts.ended : "");
          if (connection?.ended) {
            find("join").hidden = true;
            find("table").classList.add("ended");
          }
          break;
        default:
          break;
      }
    },
  };

  const sitDown = (name, language) => {
    texts = textsFor(language);
    applyTexts(texts, language);
    drawing.setTexts(texts);
    messages.setTexts(texts);
    connection = new TTableConnection(code, listener);
    connection.start(name, language);
  };

  bindKeys(document, (command) => connection?.command(command), () => messages.open);
  find("table").addEventListener("click", (event) => {
    const command = event.target.closest("button[data-command]")?.dataset.command;
    if (command) connection?.command(command);
  });

  // A reload, or a new tab of the same link, sits down again with the same seat.
  const saved = TTableConnection.savedJoin();
  if (saved && saved.code === code && Languages.includes(saved.language)) {
    sitDown(saved.name, saved.language);
    return;
  }
  const form = find("join");
  form.hidden = false;
  const language = browserLanguage();
  form.querySelector(`input[name=language][value=${language}]`).checked = true;
  form.addEventListener("change", () => {
    const chosen = new FormData(form).get("language");
    if (Languages.includes(chosen)) applyTexts(textsFor(chosen), chosen);
  });
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    const data = new FormData(form);
    const name = String(data.get("name") || "").trim();
    const chosen = String(data.get("language"));
    if (!name) return;
    form.querySelector("button").disabled = true;
    sitDown(name, Languages.includes(chosen) ? chosen : "en");
  });
  find("join-name").focus();
}

start();
