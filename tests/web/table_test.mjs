// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games at a real host (tarv-server on loopback): two browser seats, one on a
// phone's screen and one on a desktop's, and the desktop's client core in net's test bot
// (tarv-test-bot), which plays its own seat, deals between deals and checks its views.
// Every command by button and by key, the risky bet and the Svara asked and answered both
// ways, a turn left to run out with its countdown, a reload in the middle of
// a deal that takes the seat back by its token; and no page ever received a card its seat
// may not see. The screenshots are kept.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { startHost } from "./host.mjs";
import { spawn } from "node:child_process";
import { cardProblems } from "./checks.mjs";
import { Desktop, Phone, expectFits, launchBrowser, openSeat } from "./browser.mjs";

const artifacts = process.env.TARV_WEB_ARTIFACTS || "test-artifacts/web";
const Budget = Number(process.env.TARV_WEB_PLAY_SECONDS || 150) * 1000;
const WantedGames = 2;
const RiskyText = /CAN'T PLAY NEXT BET|НЕ СМОЖЕТЕ/;
const SvaraText = /Svara\?|Сваре\?/;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A small fixed generator, so that a run's choices can be told again from its seed.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

// What a seat does on its turn: mostly play, often raise or lower first, sometimes open
// or drop; each command at least once early on.
function choose(random, turn) {
  const first = ["raise", "lower", "open", "play", "drop"];
  if (turn < first.length) return first[turn];
  const r = random();
  if (r < 0.07) return "drop";
  if (r < 0.22) return "open";
  if (r < 0.52) return "raise";
  if (r < 0.6) return "lower";
  return "play";
}

// One browser seat: what it last received, and its person's hands on the page.
class TPageSeat {
  constructor(page, name, random, useKeys) {
    this.page = page;
    this.name = name;
    this.random = random;
    this.useKeys = useKeys;
    this.turns = 0;
    this.sent = [];
    this.questions = [];
    page.on("websocket", (socket) => socket.on("framesent", (frame) => this.sent.push(JSON.parse(String(frame.payload)))));
  }

  lastView() {
    return this.page.received.findLast((message) => message.type === "view");
  }

  async dialogKind() {
    return this.page.evaluate(() => {
      const dialog = document.getElementById("message");
      return dialog.open ? dialog.dataset.kind : null;
    });
  }

  async command(name) {
    const keys = { deal: "F2", play: "F3", drop: "F4", open: "F5", raise: "+", lower: "-" };
    if (this.useKeys) return this.page.keyboard.press(keys[name]);
    // A box that has just come in takes the click; it is closed in the next round.
    return this.page.click(`#${name}`, { timeout: 1000 }).catch(async (error) => {
      if (!(await this.dialogKind())) throw error;
    });
  }

  // Closes a box or answers a question; the Svara is joined the first time and declined
  // after, the risky bet taken and refused in turn.
  async answerDialog(kind) {
    if (kind !== "question") return this.page.click("#message-ok");
    const text = await this.page.textContent("#message-text");
    const alike = this.questions.filter((asked) => asked.svara === SvaraText.test(text));
    const yes = alike.length % 2 === 0;
    this.questions.push({ text, svara: SvaraText.test(text), risky: RiskyText.test(text), yes });
    return this.page.click(yes ? "#message-yes" : "#message-no");
  }
}

async function until(check, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await check()) return;
    await sleep(15);
  }
  throw new Error(`waited in vain for ${what}`);
}

test("two browser seats and the test bot play whole games at the host", { timeout: Budget + 120000 }, async () => {
  await mkdir(artifacts, { recursive: true });
  const host = await startHost();
  const browser = await launchBrowser();
  let bot = null;
  try {
    const url = `${host.url}/?code=${host.code}`;
    const phone = new TPageSeat(await openSeat(browser, url, Phone, "Anna", "en"), "Anna", generator(1), false);
    const desktop = new TPageSeat(await openSeat(browser, url, Desktop, "Борис", "ru"), "Борис", generator(2), true);
    for (const seat of [phone, desktop]) await seat.page.waitForSelector("#table:not([hidden])");
    bot = spawn(process.env.TARV_TEST_BOT, [new URL(host.url).port, host.code, "Carl", "en", "100000"],
      { stdio: ["ignore", "ignore", "pipe"] });
    let botErrors = "";
    bot.stderr.on("data", (chunk) => {
      botErrors += chunk;
    });
    const seatOf = (messages) => messages.find((message) => message.type === "welcome").seat;
    const seats = [seatOf(phone.page.received), seatOf(desktop.page.received)];
    await until(() => phone.lastView()?.seats.some((shown, at) => shown.name === "Carl" && shown.person && !seats.includes(at)),
      10000, "the bot at the table");

    const pages = [phone, desktop];
    const games = () => host.lines(/new game/).length - 1;
    let reloaded = false;
    let timedOut = false;
    let deals = 0;
    const start = Date.now();
    while (Date.now() - start < Budget) {
      const asked = [...phone.questions, ...desktop.questions];
      const svaras = asked.filter((question) => question.svara);
      if (games() >= WantedGames && reloaded && timedOut && asked.some((question) => question.risky) &&
          svaras.some((question) => question.yes) && svaras.some((question) => !question.yes)) break;
      let acted = false;
      for (const seat of pages) {
        const kind = await seat.dialogKind();
        if (kind) {
          await seat.answerDialog(kind);
          acted = true;
          continue;
        }
        const view = seat.lastView();
        if (!view || !view.dealRunning || view.toAct !== view.seat) continue;
        // Once, the desktop's seat lets its turn run out: the countdown shows, the seat drops.
        if (seat === desktop && !timedOut && deals >= 2) {
          await seat.page.waitForSelector("#countdown.own:not([hidden])", { timeout: 15000 });
          await seat.page.screenshot({ path: path.join(artifacts, "table-desktop-countdown.png") });
          await expectFits(seat.page);
          await until(() => host.lines(/ran out of time/).length > 0, 15000, "the turn to run out");
          timedOut = true;
          acted = true;
          continue;
        }
        // Once, in the middle of a deal, the phone's page is reloaded: the same seat again.
        if (seat === phone && !reloaded && deals >= 1) {
          await seat.page.screenshot({ path: path.join(artifacts, "table-phone-deal.png") });
          await expectFits(seat.page);
          const views = seat.page.received.length;
          await seat.page.reload();
          await seat.page.waitForSelector("#table:not([hidden])");
          await until(() => seat.page.received.slice(views).some((m) => m.type === "view"), 5000, "a view after the reload");
          const hello = seat.sent.findLast((message) => message.type === "hello");
          assert.equal(hello.token, phone.page.received.find((message) => message.type === "welcome").token);
          assert.equal(seat.page.received.slice(views).find((message) => message.type === "welcome").seat, seats[0]);
          reloaded = true;
          acted = true;
          continue;
        }
        const before = seat.page.received.length;
        await seat.command(choose(seat.random, seat.turns++));
        await until(async () => seat.page.received.length > before || (await seat.dialogKind()), 3000, "the host's answer")
          .catch(() => {});
        acted = true;
      }
      // Between deals the pages deal in turn, unless the bot is quicker.
      const views = [phone.lastView(), desktop.lastView()];
      if (!acted && views.every((view) => view && !view.dealRunning)) {
        deals += 1;
        await pages[deals % 2].command("deal");
        await sleep(30);
      } else if (!acted) {
        await sleep(10);
      }
    }
    await phone.page.screenshot({ path: path.join(artifacts, "table-phone.png") });
    await desktop.page.screenshot({ path: path.join(artifacts, "table-desktop.png") });

    const asked = [...phone.questions, ...desktop.questions];
    const report = `games ${games()}, deals ${deals}, questions ${JSON.stringify(asked.map((q) => [q.svara ? "svara" : q.risky ? "risky" : q.text, q.yes]))}`;
    console.log(report);
    assert.ok(games() >= WantedGames, report);
    assert.ok(reloaded && timedOut, report);
    assert.ok(asked.some((question) => question.risky), report);
    const svaras = asked.filter((question) => question.svara);
    assert.ok(svaras.some((question) => question.yes) && svaras.some((question) => !question.yes), report);
    // Every command went out from a page, by button and by key.
    const commands = new Set([...phone.sent, ...desktop.sent].filter((m) => m.type === "command").map((m) => m.command));
    assert.deepEqual([...commands].sort(), ["deal", "drop", "lower", "open", "play", "raise"]);
    for (const seat of pages) {
      assert.deepEqual(cardProblems(seat.page.received, seat.name), []);
      assert.deepEqual(seat.page.problems, [], `${seat.name}'s page`);
    }
    // The bot found no card of another seat in its views, and stayed at the table. At a
    // table this short of money its policy may repeat a refused command until the host
    // slows it down: that refusal is the host's, and is only shown.
    assert.equal(bot.exitCode, null, botErrors);
    bot.kill("SIGTERM");
    const botLines = botErrors.split("\n").filter(Boolean);
    const slowedDown = botLines.filter((line) => /refused: Too many messages/.test(line));
    if (slowedDown.length) console.log(`the bot was slowed down ${slowedDown.length} times`);
    assert.deepEqual(botLines.filter((line) => !slowedDown.includes(line)), []);
    // The show-down reached the pages: someone's cards were seen face up beside one's own.
    assert.ok(phone.page.received.some((m) => m.type === "view" && m.cardsOpen &&
      m.seats.some((shown, at) => at !== m.seat && shown.cards.length === 3)), "a show-down seen");
  } finally {
    bot?.kill("SIGTERM");
    await browser.close();
    assert.deepEqual(await host.stop(), []);
  }
});
