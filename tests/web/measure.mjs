// SPDX-License-Identifier: GPL-3.0-or-later
// Times the page at tarv-server on loopback, printed, never asserted:
//  - load: a cold page (fresh browser context, nothing cached) of a seat that comes back
//    by its token, from the navigation to its table drawn from the first view, and the
//    bytes transferred for it;
//  - latency: from a click on Play at one browser seat to the new view at each of the
//    other two browser seats.
// TARV_SERVER=build/net/tarv-server node tests/web/measure.mjs [ROUNDS] [CLICKS]
import { Desktop, launchBrowser } from "./browser.mjs";
import { startHost } from "./host.mjs";

// In every page: when the first view is drawn, and when each view frame arrives, on the
// clock all pages of the machine share.
const Probe = () => {
  window.tarvTimes = { views: [] };
  new MutationObserver(() => {
    if (document.body?.dataset.views && window.tarvTimes.firstView === undefined) {
      window.tarvTimes.firstView = performance.now();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-views"] });
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      this.addEventListener("message", (event) => {
        if (String(event.data).includes('"type":"view"')) window.tarvTimes.views.push(performance.timeOrigin + performance.now());
      });
    }
  };
};

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function seat(browser, url, name, remembered = null) {
  const context = await browser.newContext({ viewport: Desktop });
  if (remembered) {
    await context.addInitScript((saved) => {
      sessionStorage.setItem("tarv.join", JSON.stringify(saved.join));
      sessionStorage.setItem("tarv.token", saved.token);
    }, remembered);
  }
  await context.addInitScript(Probe);
  const page = await context.newPage();
  await page.goto(url);
  if (!remembered) {
    await page.fill("#join-name", name);
    await page.click("#join-button");
  }
  await page.waitForFunction(() => window.tarvTimes.firstView !== undefined);
  return page;
}


const [rounds = 11, clicks = 100] = process.argv.slice(2).map(Number);
const host = await startHost({ seatsForPeople: 3, turnTime: 60, money: 1000 });
const browser = await launchBrowser();
try {
  const url = `${host.url}/?code=${host.code}`;
  const first = await seat(browser, url, "Timer");
  const remembered = await first.evaluate(() => ({
    join: JSON.parse(sessionStorage.getItem("tarv.join")),
    token: sessionStorage.getItem("tarv.token"),
  }));
  await first.context().close();
  const loads = [];
  for (let i = 0; i < rounds; ++i) {
    const page = await seat(browser, url, "", remembered);
    loads.push(await page.evaluate(() => {
      const navigation = performance.getEntriesByType("navigation")[0];
      const resources = performance.getEntriesByType("resource");
      return {
        ready: navigation.domContentLoadedEventEnd,
        table: window.tarvTimes.firstView,
        bytes: navigation.transferSize + resources.reduce((sum, entry) => sum + entry.transferSize, 0),
        files: resources.length + 1,
      };
    }));
    await page.context().close();
  }
  const median = (key) => percentile(loads.map((load) => load[key]), 50);
  const max = (key) => Math.max(...loads.map((load) => load[key]));
  console.log(`load, ${rounds} cold pages: scripts run (DOMContentLoaded) median ${median("ready").toFixed(1)} ms; ` +
    `table drawn from the first view median ${median("table").toFixed(1)} ms, max ${max("table").toFixed(1)} ms; ` +
    `${max("bytes")} bytes in ${max("files")} files`);

  // Latency: three browser seats; the first plays, the others watch (and play their turns).
  const pages = [await seat(browser, url, "", remembered), await seat(browser, url, "Watch1"), await seat(browser, url, "Watch2")];
  const state = (page) => page.evaluate(() => {
    const dialog = document.getElementById("message");
    return { dialog: dialog.open, views: window.tarvTimes.views.length, own: document.querySelector('.seat[data-place="0"]').dataset.seat };
  });
  const latencies = [];
  const deadline = Date.now() + 300000;
  let dealing = 0;
  let clicked = 0;
  while (clicked < clicks && Date.now() < deadline) {
    let acted = false;
    for (const [index, page] of pages.entries()) {
      const now = await state(page);
      if (now.dialog) {
        await page.click("#message-yes:not([hidden]), #message-ok:not([hidden])");
        acted = true;
        continue;
      }
      const turn = await page.evaluate(() => document.querySelector('.seat[data-place="0"]').classList.contains("to-act"));
      if (!turn) continue;
      if (index > 0) {
        await page.click("#play");
        await sleep(20);
        acted = true;
        continue;
      }
      const before = await Promise.all(pages.slice(1).map((other) => state(other)));
      clicked += 1;
      const at = await page.evaluate(() => {
        const at = performance.timeOrigin + performance.now();
        document.getElementById("play").click();
        return at;
      });
      const arrivals = await Promise.all(pages.slice(1).map((other, k) =>
        other.waitForFunction((count) => window.tarvTimes.views.length > count, before[k].views, { timeout: 2000 })
          .then(() => other.evaluate((count) => window.tarvTimes.views[count], before[k].views))
          .catch(() => null)));
      if (arrivals.every((at) => at !== null)) latencies.push(...arrivals.map((arrival) => arrival - at));
      acted = true;
    }
    if (!acted) {
      // Between deals, or computers acting: deal now and then.
      if (++dealing % 20 === 0) await pages[0].click("#deal");
      await sleep(10);
    }
  }
  console.log(`click on Play to the other seats' view: ${clicked} clicks, ${latencies.length} arrivals: ` +
    `median ${percentile(latencies, 50).toFixed(2)} ms, p99 ${percentile(latencies, 99).toFixed(2)} ms, ` +
    `max ${Math.max(...latencies).toFixed(2)} ms`);
} finally {
  await browser.close();
  await host.stop();
}
