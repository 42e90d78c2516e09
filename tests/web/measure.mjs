// SPDX-License-Identifier: GPL-3.0-or-later
// Times the page on a running host, printed, never asserted: from the navigation to the
// join form ready and, with the seat remembered (a reload), to the first view drawn;
// the bytes transferred; and from a click at one seat to the new view at the others.
// node measure.mjs URL_WITH_CODE [CLICKS]
import { Desktop, launchBrowser } from "./browser.mjs";

// Marks when the page first draws a view, and when every view frame arrives, in the
// page's own clock plus its origin, so that two pages' times compare.
const Probe = () => {
  window.tarvTimes = { views: [] };
  new MutationObserver(() => {
    if (document.body?.dataset.views && !window.tarvTimes.firstView) window.tarvTimes.firstView = performance.now();
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-views"] });
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      this.addEventListener("message", (event) => {
        if (String(event.data).startsWith('{"type":"view"') || String(event.data).includes('"type":"view"')) {
          window.tarvTimes.views.push(performance.timeOrigin + performance.now());
        }
      });
    }
  };
};

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

const median = (values) => percentile(values, 50);

async function seat(browser, url, name) {
  const context = await browser.newContext({ viewport: Desktop });
  await context.addInitScript(Probe);
  const page = await context.newPage();
  await page.goto(url);
  await page.fill("#join-name", name);
  await page.click("#join-button");
  await page.waitForSelector("#table:not([hidden])");
  return page;
}

const [url, clicksArg] = process.argv.slice(2);
const clicks = Number(clicksArg || 200);
const browser = await launchBrowser();
try {
  // Load: a fresh page to its form, then reloads that sit down again by themselves.
  const loads = [];
  const tables = [];
  const bytes = [];
  const first = await seat(browser, url, "Timer");
  for (let i = 0; i < 11; ++i) {
    await first.reload();
    await first.waitForFunction(() => window.tarvTimes.firstView !== undefined);
    const timing = await first.evaluate(() => {
      const navigation = performance.getEntriesByType("navigation")[0];
      const resources = performance.getEntriesByType("resource");
      return {
        form: navigation.domContentLoadedEventEnd,
        table: window.tarvTimes.firstView,
        bytes: navigation.transferSize + resources.reduce((sum, entry) => sum + entry.transferSize, 0),
      };
    });
    loads.push(timing.form);
    tables.push(timing.table);
    bytes.push(timing.bytes);
  }
  console.log(`page ready (DOMContentLoaded, modules run): median ${median(loads).toFixed(1)} ms, max ${Math.max(...loads).toFixed(1)} ms`);
  console.log(`table interactive (first view drawn after a reload): median ${median(tables).toFixed(1)} ms, max ${Math.max(...tables).toFixed(1)} ms`);
  console.log(`transferred per load: ${Math.max(...bytes)} bytes`);

  // Latency: a + or - at one seat to the new view arriving at every other seat.
  const others = [await seat(browser, url, "Other 1"), await seat(browser, url, "Other 2")];
  const latencies = [];
  for (let i = 0; i < clicks; ++i) {
    const before = await Promise.all(others.map((page) => page.evaluate(() => window.tarvTimes.views.length)));
    const clicked = await first.evaluate((id) => {
      const at = performance.timeOrigin + performance.now();
      document.getElementById(id).click();
      return at;
    }, i % 2 ? "lower" : "raise");
    const arrivals = await Promise.all(
      others.map((page, k) =>
        page
          .waitForFunction((count) => window.tarvTimes.views.length > count, before[k], { timeout: 2000 })
          .then(() => page.evaluate((count) => window.tarvTimes.views[count], before[k]))
          .catch(() => null),
      ),
    );
    if (arrivals.some((at) => at === null)) continue;
    latencies.push(Math.max(...arrivals) - clicked);
  }
  if (latencies.length) {
    console.log(`click to every other seat's view (${latencies.length} of ${clicks} clicks changed the table): ` +
      `median ${median(latencies).toFixed(2)} ms, p99 ${percentile(latencies, 99).toFixed(2)} ms`);
  } else {
    console.log("no click changed the other seats' views");
  }
} finally {
  await browser.close();
}
