// SPDX-License-Identifier: GPL-3.0-or-later
// The seat's connection to the host: the WebSocket /play of the page's own origin, the
// hello with the join code, and the seat's token kept in sessionStorage so that a
// dropped connection or a reload takes the same seat back.

export const Protocol = 1;
const TokenKey = "tarv.token";
const JoinKey = "tarv.join";
// Waits before the next attempt after a drop: quick at first, then every few seconds.
const RetryDelays = [200, 500, 1000, 2000, 4000];


export class TTableConnection {
  // listener.message(object) gets every message; listener.state(name) hears
  // "connecting", "open", "lost" and "ended".
  constructor(code, listener, storage = sessionStorage) {
    this.code = code;
    this.listener = listener;
    this.storage = storage;
    this.socket = null;
    this.attempt = 0;
    this.ended = false;
    this.retryTimer = 0;
  }

  // The name and language chosen at the join form, kept for the reconnections.
  static savedJoin(storage = sessionStorage) {
    try {
      const saved = JSON.parse(storage.getItem(JoinKey) || "null");
      if (saved && typeof saved.name === "string" && typeof saved.language === "string") return saved;
    } catch {
      // A damaged entry is as none.
    }
    return null;
  }

  start(name, language) {
    this.name = name;
    this.language = language;
    this.storage.setItem(JoinKey, JSON.stringify({ name, language, code: this.code }));
    this.open();
  }

  open() {
    this.listener.state(this.attempt === 0 ? "connecting" : "lost");
    const scheme = location.protocol === "https:" ? "wss:" : "ws:";
    const socket = new WebSocket(`${scheme}//${location.host}/play`);
    this.socket = socket;
    this.welcomed = false;
    socket.addEventListener("open", () => {
      const hello = { type: "hello", protocol: Protocol, code: this.code, name: this.name, language: this.language };
      const token = this.storage.getItem(TokenKey);
      if (token) hello.token = token;
      socket.send(JSON.stringify(hello));
    });
    socket.addEventListener("message", (event) => this.received(event.data));
    socket.addEventListener("close", () => {
      if (this.socket !== socket) return;
      this.socket = null;
      if (this.ended) return;
      this.listener.state("lost");
      this.retry();
    });
  }

  retry() {
    const delay = RetryDelays[Math.min(this.attempt, RetryDelays.length - 1)];
    this.attempt += 1;
    clearTimeout(this.retryTimer);
    this.retryTimer = setTimeout(() => this.open(), delay);
  }

  received(data) {
    let message;
    try {
      message = JSON.parse(data);
    } catch {
      return;
    }
    if (!message || typeof message.type !== "string") return;
    if (message.type === "welcome") {
      this.welcomed = true;
      this.attempt = 0;
      if (typeof message.token === "string") this.storage.setItem(TokenKey, message.token);
      this.listener.state("open");
    } else if (message.type === "refused" && !this.welcomed) {
      // The seat kept for the token is gone (its game has ended): the next attempt sits
      // down anew. Any other refused hello (the code, the version, a full table, the
      // name) cannot succeed another time.
      if (message.reason === "token") this.storage.removeItem(TokenKey);
      else this.end();
    } else if (message.type === "closed") {
      this.end();
    }
    this.listener.message(message);
  }

  end() {
    this.ended = true;
    clearTimeout(this.retryTimer);
    this.storage.removeItem(TokenKey);
    this.storage.removeItem(JoinKey);
    this.listener.state("ended");
  }

  send(message) {
    if (!this.socket || this.socket.readyState !== WebSocket.OPEN) return false;
    this.socket.send(JSON.stringify(message));
    return true;
  }

  command(name) {
    return this.send({ type: "command", command: name });
  }

  answer(yes) {
    return this.send({ type: "answer", yes });
  }
}
