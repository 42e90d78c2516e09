// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop table's keys: F2 Deal, F3 Play, F4 Drop, F5 Open, + and - the bet. They
// stand in for the browser's own use of those keys (F5 reloads) while the table shows.

const Commands = new Map([
  ["F2", "deal"],
  ["F3", "play"],
  ["F4", "drop"],
  ["F5", "open"],
  ["+", "raise"],
  ["-", "lower"],
]);

// command(name) sends a table command; busy() is true while a box or question is open,
// which takes the keys itself.
export function bindKeys(document, command, busy) {
  document.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const name = Commands.get(event.key);
    if (!name || document.getElementById("table").hidden) return;
    if (event.target.closest?.("input, textarea")) return;
    // Not even a box or a question lets F5 reload the page.
    event.preventDefault();
    if (!busy()) command(name);
  });
}
