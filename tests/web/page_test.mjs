// SPDX-License-Identifier: GPL-3.0-or-later
// The page alone, against a stand-in host that scripts what the seat receives: what the
// page shows and says of a view, its keys and buttons, boxes and questions, names that
// look like markup, the reconnection with the seat's token after a reload, the end of the
// table, and both sizes of screen.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir, readdir, readFile } from "node:fs/promises";
import path from "node:path";
import { startFakeHost } from "./fake_host.mjs";
import { Desktop, Phone, expectFits, launchBrowser, openSeat } from "./browser.mjs";

const artifacts = process.env.TARV_WEB_ARTIFACTS || "test-artifacts/web";
const Markup = '<img src=x onerror="window.hacked=1">Eve<b>';

function view(seat, overrides = {}) {
  const seats = [
    { name: "Computer 1", label: "Dealer", seated: true, hand: true, faceUp: false, cards: [], person: false, connected: true },
    { name: Markup, label: "Play 2", seated: true, hand: true, faceUp: false, cards: [], person: true, connected: false },
    { name: "Anna", label: "", seated: true, hand: true, faceUp: true, cards: ["AS", "TH", "joker"], person: true, connected: true },
    { name: "Computer 3", label: "Drop", seated: true, hand: false, faceUp: false, cards: [], person: false, connected: true },
    { name: "Computer 4", label: "", seated: false, hand: false, faceUp: false, cards: [], person: false, connected: true },
  ];
  return {
    type: "view", seat, change: "decision", changeSeat: 1, move: { seats: [], potBefore: 12, paid: 2, potKept: false },
    status: "Now is your turn", pot: "14", bet: "2", money: "Money 96", points: "You have: 31",
    dealer: 0, toAct: 2, dealRunning: true, cardsOpen: false, waitingSeat: -1, seats, ...overrides,
  };
}

let host;
let browser;
const hellos = [];
const commands = [];
let seatSocket;

before(async () => {
  await mkdir(artifacts, { recursive: true });
  host = await startFakeHost((socket, message) => {
    if (message.type === "hello") {
      hellos.push(message);
      seatSocket = socket;
      socket.send(JSON.stringify({ type: "welcome", protocol: 1, seat: 2, token: `token-${hellos.length}`, turnTime: 60 }));
      socket.send(JSON.stringify(view(2)));
    } else {
      commands.push(message);
    }
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.close();
});

const send = (message) => seatSocket.send(JSON.stringify(message));

async function until(check, what) {
  for (let i = 0; i < 200; ++i) {
    if (check()) return;
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  assert.fail(`waited in vain for ${what}`);
}

// Whatever a player or the host sends is set as text: no script of the page writes markup
// or styles, which the page's Content-Security-Policy would also refuse.
test("the page's scripts write no markup and no inline style", async () => {
  const folder = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../web");
  for (const name of (await readdir(folder)).filter((file) => /\.(js|html)$/.test(file))) {
    const text = await readFile(path.join(folder, name), "utf8");
    assert.doesNotMatch(text, /innerHTML|outerHTML|insertAdjacentHTML|document\.write|\beval\(|new Function|\.style\b|style=|<script>|\bon[a-z]+=/i, name);
  }
});

test("a link without a code asks for the whole link and opens no connection", async () => {
  const page = await openSeat(browser, `${host.url}/`, Phone, null);
  assert.match(await page.textContent("#notice"), /join code/);
  assert.equal(await page.isVisible("#join"), false);
  assert.equal(hellos.length, 0);
  await page.context().close();
});

test("a seat sits down, sees its table, plays by buttons and keys, answers, and comes back after a reload", async () => {
  const page = await openSeat(browser, `${host.url}/?code=K7M2QX`, Phone, "Anna", "en");
  await page.waitForSelector("#table:not([hidden])");
  assert.deepEqual(hellos[0], { type: "hello", protocol: 1, code: "K7M2QX", name: "Anna", language: "en" });

  // Own seat at the bottom with its cards face up; the others' backs; the empty seat hidden.
  const own = page.locator('.seat[data-place="0"]');
  assert.equal(await own.getAttribute("data-seat"), "2");
  assert.deepEqual(await own.locator(".card").evaluateAll((cards) => cards.map((c) => c.getAttribute("src"))),
    ["/art/16.svg", "/art/12.svg", "/art/21.svg"]);
  const left = page.locator('.seat[data-seat="0"] .card');
  assert.deepEqual(await left.evaluateAll((cards) => cards.map((c) => c.getAttribute("src"))),
    ["/art/22.svg", "/art/22.svg", "/art/22.svg"]);
  assert.equal(await page.isHidden('.seat[data-seat="4"]'), true);
  assert.equal(await page.isHidden('.seat[data-seat="3"] .hand'), true);

  // The words are the host's; a name that looks like markup stays text.
  assert.equal(await page.textContent("#status"), "Now is your turn");
  assert.equal(await page.textContent("#pot-text"), "14");
  assert.equal(await page.textContent("#money"), "Money 96");
  assert.equal(await page.textContent('.seat[data-seat="1"] .name'), Markup);
  assert.equal(await page.evaluate(() => window.hacked), undefined);
  assert.equal(await page.locator('.seat[data-seat="1"] .name img').count(), 0);

  // What a screen reader hears, as at the desktop.
  assert.equal(await page.getAttribute("#felt", "aria-label"), "Card table");
  assert.equal(await page.getAttribute('.seat[data-seat="1"]', "aria-label"), `${Markup}: Play 2`);
  assert.equal(await page.getAttribute('.seat[data-seat="2"]', "aria-label"), "Anna:");
  assert.equal(await page.getAttribute("#pot", "aria-label"), "Kon 14");
  assert.equal(await page.textContent("#hands-spoken"),
    `Computer 1: cards face down; ${Markup}: cards face down; Anna: Ace of spades, Ten of hearts, Joker`);
  await page.screenshot({ path: path.join(artifacts, "page-phone.png") });
  await expectFits(page);

  // Every command by its button and by the desktop's key.
  for (const command of ["deal", "play", "drop", "open", "raise", "lower"]) await page.tap(`#${command}`);
  for (const key of ["F2", "F3", "F4", "F5", "+", "-"]) await page.keyboard.press(key);
  await until(() => commands.length === 12, "twelve commands");
  const sent = commands.splice(0).map((message) => message.command);
  assert.deepEqual(sent, ["deal", "play", "drop", "open", "raise", "lower", "deal", "play", "drop", "open", "raise", "lower"]);
  assert.equal(await page.evaluate(() => location.href), `${host.url}/?code=K7M2QX`, "F5 did not reload");

  // A box and a question wait in turn; the keys belong to them while they show.
  send({ type: "box", text: "Anna, it is not your turn now", caption: "Tarv", icon: "information" });
  send({ type: "question", text: "YOU CAN'T PLAY NEXT BET ORE OPEN AFTER THIS BET!!!\rPlay?", caption: "Attention!", icon: "warning" });
  await page.waitForSelector("dialog[open][data-kind=box]");
  assert.equal(await page.textContent("#message-text"), "Anna, it is not your turn now");
  await page.keyboard.press("F3");
  await page.click("#message-ok");
  await page.waitForSelector("dialog[open][data-kind=question]");
  assert.equal(await page.textContent("#message-text"), "YOU CAN'T PLAY NEXT BET ORE OPEN AFTER THIS BET!!!\nPlay?");
  await page.click("#message-yes");
  send({ type: "question", text: "Do you want to participate in Svara?\rKon 40", caption: "Svara", icon: "question" });
  await page.waitForSelector("dialog[open][data-kind=question]");
  await page.keyboard.press("Escape");
  await until(() => commands.length === 2, "two answers");
  assert.deepEqual(commands.splice(0), [{ type: "answer", yes: true }, { type: "answer", yes: false }]);

  // The last seconds of a turn, at the seat and on the countdown line.
  send({ type: "countdown", seat: 2, seconds: 9 });
  await page.waitForSelector("#countdown:not([hidden])");
  assert.equal(await page.textContent("#countdown"), "Anna: 9 seconds left");
  assert.equal(await page.textContent('.seat[data-seat="2"] .timer'), "9");

  // A reload takes the seat back with its token, without the form.
  await page.reload();
  await until(() => hellos.length === 2, "the hello after the reload");
  assert.equal(hellos[1].token, "token-1");
  assert.equal(hellos[1].name, "Anna");
  await page.waitForSelector("#table:not([hidden])");

  // A dropped connection is taken up again by itself.
  seatSocket.terminate();
  await until(() => hellos.length === 3, "the hello after the drop");
  assert.equal(hellos[2].token, "token-2");

  // The table ends: the page says so and stops trying.
  send({ type: "closed", reason: "host-closed", text: "The host has closed the table." });
  await page.waitForSelector("#table.ended");
  assert.equal(await page.textContent("#notice"), "The host has closed the table.");
  await page.setViewportSize(Desktop);
  await page.screenshot({ path: path.join(artifacts, "page-desktop-closed.png") });
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("the page's captions and spoken names in Russian", async () => {
  const page = await openSeat(browser, `${host.url}/?code=K7M2QX`, Desktop, "Аня", "ru");
  await page.waitForSelector("#table:not([hidden])");
  assert.equal(await page.textContent("#play"), "Играть");
  assert.equal(await page.textContent("#deal"), "Раздать");
  assert.equal(await page.getAttribute("#felt", "aria-label"), "Карточный стол");
  assert.match(await page.textContent("#hands-spoken"), /Anna: туз пик, десятка червей, джокер$/);
  assert.equal(await page.evaluate(() => document.documentElement.lang), "ru");
  await page.screenshot({ path: path.join(artifacts, "page-desktop-ru.png") });
  await expectFits(page);
  await page.context().close();
});
