// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Chromium, headless, through playwright-core: never a browser of its own.
import { chromium } from "playwright-core";

export const Phone = { width: 360, height: 640 };
export const Desktop = { width: 1280, height: 800 };

export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.TARV_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-dev-shm-usage"],
  });
}

// A page that records every WebSocket frame it receives (as parsed JSON), and every
// console error and failed request, for the checks after the play.
export async function openSeat(browser, url, viewport, name, language = "en") {
  const context = await browser.newContext({ viewport, hasTouch: viewport.width < 700, locale: language });
  const page = await context.newPage();
  page.received = [];
  page.problems = [];
  page.on("websocket", (socket) => {
    socket.on("framereceived", (frame) => {
      try {
        page.received.push(JSON.parse(String(frame.payload)));
      } catch {
        page.received.push({ type: "not-json", payload: String(frame.payload) });
      }
    });
  });
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(message.text());
  });
  page.on("pageerror", (error) => page.problems.push(String(error)));
  await page.goto(url);
  if (name !== null) {
    await page.fill("#join-name", name);
    await page.check(`input[name=language][value=${language}]`);
    await page.click("#join-button");
  }
  return page;
}

// The page fits its screen: nothing wider than the viewport, and every table control
// visible without scrolling.
export async function expectFits(page) {
  const problems = await page.evaluate(() => {
    const found = [];
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    if (document.documentElement.scrollWidth > width) found.push(`${document.documentElement.scrollWidth} px wide`);
    for (const id of ["deal", "play", "drop", "open", "raise", "lower", "status", "pot"]) {
      const box = document.getElementById(id).getBoundingClientRect();
      if (box.left < 0 || box.right > width || box.top < 0 || box.bottom > height) found.push(`#${id} outside the screen`);
    }
    return found;
  });
  if (problems.length) throw new Error(`the page does not fit ${JSON.stringify(page.viewportSize())}: ${problems.join(", ")}`);
}
