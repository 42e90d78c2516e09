// SPDX-License-Identifier: GPL-3.0-or-later
// A client of the protocol without a browser, as the desktop's is: no Origin header. It
// keeps every message it received for the checks, and plays its seat when asked to.
import WebSocket from "ws";

export class TBot {
  constructor(url, hello, headers = {}) {
    this.received = [];
    this.listeners = new Set();
    this.socket = new WebSocket(url.replace(/^http/, "ws") + "/play", { headers });
    this.opened = new Promise((resolve, reject) => {
      this.socket.once("open", resolve);
      this.socket.once("error", reject);
    });
    this.closed = new Promise((resolve) => this.socket.once("close", (code) => resolve(code)));
    this.socket.on("message", (data) => {
      const message = JSON.parse(String(data));
      this.received.push(message);
      for (const listener of this.listeners) listener(message);
    });
    this.opened.then(() => this.send({ type: "hello", protocol: 1, ...hello })).catch(() => {});
  }

  send(message) {
    this.socket.send(typeof message === "string" ? message : JSON.stringify(message));
  }

  // The next message that check accepts, among those to come and those already received.
  next(check, timeoutMs = 5000, from = 0) {
    const seen = this.received.slice(from).find(check);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.listeners.delete(listener);
        reject(new Error(`no such message in ${timeoutMs} ms; last: ${JSON.stringify(this.received.at(-1))}`));
      }, timeoutMs);
      const listener = (message) => {
        if (!check(message)) return;
        clearTimeout(timer);
        this.listeners.delete(listener);
        resolve(message);
      };
      this.listeners.add(listener);
    });
  }

  lastView() {
    return this.received.findLast((message) => message.type === "view");
  }

  close() {
    this.socket.close();
    return this.closed;
  }
}
