// SPDX-License-Identifier: GPL-3.0-or-later
// A real host for the tests: tarv-server on loopback, one table, in a folder of its own
// whose Tarv.ini sets small money so that whole games end soon. Its log is kept.
import { spawn } from "node:child_process";
import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";

export async function startHost({ seatsForPeople = 3, turnTime = 10, money = 10 } = {}) {
  const server = process.env.TARV_SERVER;
  if (!server) throw new Error("TARV_SERVER names no tarv-server");
  const folder = await mkdtemp(path.join(os.tmpdir(), "tarv-web-"));
  await mkdir(path.join(folder, "table-1"), { mode: 0o700 });
  await writeFile(path.join(folder, "table-1", "Tarv.ini"), `[Options]\r\nPlayers=5\r\nMoney=${money}\r\nMinBet=1\r\nMaxBet=5\r\n`);
  const child = spawn(server, ["--listen", "127.0.0.1", "--port", "0", "--folder", folder, "--tables", "1",
    "--seats-for-people", String(seatsForPeople), "--turn-time", String(turnTime)], { stdio: ["ignore", "ignore", "pipe"] });
  const host = { log: [], folder, child };
  const ready = new Promise((resolve, reject) => {
    let pending = "";
    child.stderr.on("data", (chunk) => {
      pending += chunk;
      const lines = pending.split("\n");
      pending = lines.pop();
      for (const line of lines) {
        host.log.push(line);
        const code = /join code (\w+)/.exec(line);
        if (code) host.code = code[1];
        const port = /listening on port (\d+)/.exec(line);
        if (port) {
          host.url = `http://127.0.0.1:${port[1]}`;
          resolve();
        }
      }
    });
    child.once("exit", (status) => reject(new Error(`tarv-server ended (${status}): ${host.log.join("\n")}`)));
  });
  const timer = setTimeout(() => child.kill(), 10000);
  await ready;
  clearTimeout(timer);
  host.lines = (pattern) => host.log.filter((line) => pattern.test(line));
  // Stops the host; the lines a sanitizer wrote into its log, if any, for the test to show.
  host.stop = async () => {
    if (child.exitCode === null) {
      const ended = new Promise((resolve) => child.once("exit", resolve));
      child.kill("SIGTERM");
      await ended;
    }
    await rm(folder, { recursive: true, force: true });
    return host.lines(/Sanitizer|runtime error/);
  };
  return host;
}
