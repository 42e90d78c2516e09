// SPDX-License-Identifier: GPL-3.0-or-later
// The host as a web server, at tarv-server on loopback: only the page's own files are
// served, with the security headers; a WebSocket from a foreign page's origin, a hello
// without the join code or with a wrong one are refused; a name that looks like markup is
// shown as text in the other seats' pages.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import net from "node:net";
import { startHost } from "./host.mjs";
import { TBot } from "./bot.mjs";
import { Desktop, launchBrowser, openSeat } from "./browser.mjs";

let host;
before(async () => {
  host = await startHost({ seatsForPeople: 3 });
});
after(async () => {
  assert.deepEqual(await host?.stop(), []);
});

// One raw request, sent as written (no client tidies its path): the status, the headers
// and the body, read to its Content-Length.
function rawRequest(target) {
  const { port } = new URL(host.url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), "127.0.0.1");
    let data = Buffer.alloc(0);
    const finish = () => {
      const text = data.toString("latin1");
      const end = text.indexOf("\r\n\r\n");
      if (end < 0) return false;
      const [statusLine, ...headerLines] = text.slice(0, end).split("\r\n");
      const headers = Object.fromEntries(headerLines.map((line) => {
        const colon = line.indexOf(":");
        return [line.slice(0, colon).toLowerCase(), line.slice(colon + 1).trim()];
      }));
      const body = text.slice(end + 4);
      if (body.length < Number(headers["content-length"] ?? 0)) return false;
      socket.destroy();
      resolve({ status: Number(statusLine.split(" ")[1]), headers, body });
      return true;
    };
    socket.setTimeout(3000, () => socket.destroy(new Error(`no answer to ${target}`)));
    socket.on("data", (chunk) => {
      data = Buffer.concat([data, chunk]);
      finish();
    });
    socket.on("error", reject);
    socket.on("close", () => finish() || reject(new Error(`no whole answer to ${target}`)));
    socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`);
  });
}

test("only the page's own files, each with its type and the security headers", async () => {
  const { port } = new URL(host.url);
  const served = { "/": "text/html", "/main.js": "text/javascript", "/page.css": "text/css", "/art/22.svg": "image/svg+xml" };
  for (const [target, type] of Object.entries(served)) {
    const answer = await rawRequest(target);
    assert.equal(answer.status, 200, target);
    assert.ok(answer.headers["content-type"].startsWith(type), `${target}: ${answer.headers["content-type"]}`);
    assert.match(answer.headers["content-security-policy"], /default-src 'none'; script-src 'self'; style-src 'self'/);
    assert.match(answer.headers["content-security-policy"], new RegExp(`connect-src 'self' ws://127\\.0\\.0\\.1:${port}`));
    assert.equal(answer.headers["x-content-type-options"], "nosniff");
    assert.equal(answer.headers["referrer-policy"], "no-referrer");
  }
  assert.equal((await rawRequest("/?code=ABCDEF")).headers["cache-control"], "no-store");
  for (const target of ["/../CMakeLists.txt", "/../../../../etc/passwd", "/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
    "/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd", "/art/../main.js", "/art/%2e%2e/main.js", "/etc/passwd", "//etc/passwd",
    `http://127.0.0.1:${port}/etc/passwd`, "/art/", "/art", "/web/index.html", "/index.html", "/art/29.svg",
    "/..%5c..%5cetc%5cpasswd", "/main.js%00.png", "/.git/config", "/tests/web/package.json", "/play"]) {
    const answer = await rawRequest(target);
    assert.notEqual(answer.status, 200, target);
    assert.ok(answer.status >= 400 && answer.status < 500, `${target}: ${answer.status}`);
    assert.doesNotMatch(answer.body, /root:|cmake_minimum_required|import /, target);
  }
});

test("a WebSocket from a foreign page's origin is closed unheard", async () => {
  const { port } = new URL(host.url);
  for (const origin of ["http://evil.example", `http://127.0.0.1:${Number(port) + 1}`, "null", `https://127.0.0.1:${port}`]) {
    const bot = new TBot(host.url, { code: host.code, name: "Mallory", language: "en" }, { Origin: origin });
    const code = await bot.closed;
    assert.ok(code === 1008 || code === 1006, `${origin}: ${code}`);
    assert.equal(bot.received.some((message) => message.type === "welcome"), false, origin);
  }
  // The page's own origin sits down.
  const own = new TBot(host.url, { code: host.code, name: "Own", language: "en" }, { Origin: host.url });
  await own.next((message) => message.type === "welcome");
  await own.close();
});

test("no seat without the join code", async () => {
  for (const hello of [{ name: "NoCode", language: "en" }, { code: "", name: "Empty", language: "en" },
    { code: "WRONG1", name: "Wrong", language: "en" }, { code: host.code.toLowerCase(), name: "Lower", language: "en" }]) {
    const bot = new TBot(host.url, hello);
    const refused = await bot.next((message) => message.type === "refused");
    assert.ok(["code", "malformed"].includes(refused.reason), JSON.stringify(refused));
    // A wrong code ends the connection at once; a hello without one is malformed, and such a
    // connection is closed when its time to say hello is up.
    if (refused.reason === "code") await bot.closed;
    else await bot.close();
    assert.equal(bot.received.some((message) => message.type === "welcome" || message.type === "view"), false);
  }
  // The page with a wrong code says so, and tries no more.
  const browser = await launchBrowser();
  try {
    const page = await openSeat(browser, `${host.url}/?code=WRONG1`, Desktop, "Visitor");
    await page.waitForSelector("#notice:not([hidden])");
    await page.waitForFunction(() => document.body.dataset.connection === "ended");
    assert.match(await page.textContent("#notice"), /code/);
    assert.equal(await page.isHidden("#table"), true);
    assert.equal(page.received.filter((message) => message.type === "refused").length, 1);
  } finally {
    await browser.close();
  }
});

test("a name that looks like markup is shown as text", async () => {
  const browser = await launchBrowser();
  try {
    const markup = "<b>Ev</b>";
    const bot = new TBot(host.url, { code: host.code, name: markup, language: "en" });
    const welcome = await bot.next((message) => message.type === "welcome");
    const page = await openSeat(browser, `${host.url}/?code=${host.code}`, Desktop, '<img src=x onerror="window.hacked=1">');
    const name = page.locator(`.seat[data-seat="${welcome.seat}"] .name`);
    await page.waitForFunction((seat) => document.querySelector(`.seat[data-seat="${seat}"] .name`)?.textContent === "<b>Ev</b>",
      welcome.seat);
    assert.equal(await name.locator("b").count(), 0);
    assert.equal(await page.locator("#felt img:not(.portrait):not(.card):not([src='/art/28.svg'])").count(), 0);
    assert.equal(await page.evaluate(() => window.hacked), undefined);
    assert.deepEqual(page.problems, []);
    await bot.close();
  } finally {
    await browser.close();
  }
});
