// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in host for the page's own tests: serves web/ and the pictures from the source
// tree, and speaks the protocol's messages without a game behind them: the test scripts
// what each seat receives. Loopback only.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { WebSocketServer } from "ws";

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const types = { ".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".svg": "image/svg+xml" };

function fileOf(urlPath) {
  if (urlPath === "/") return path.join(source, "web/index.html");
  const art = /^\/art\/(\d+|tarv)\.svg$/.exec(urlPath);
  if (art) return path.join(source, "resources/art", `${art[1]}.svg`);
  const page = /^\/([a-z_]+\.(?:js|css))$/.exec(urlPath);
  return page ? path.join(source, "web", page[1]) : null;
}

// onHello(seatSocket, hello) decides what a hello gets; every message a seat sends is
// kept in seatSocket.received.
export async function startFakeHost(onMessage) {
  const server = createServer(async (request, response) => {
    const file = fileOf(new URL(request.url, "http://host").pathname);
    try {
      if (!file) throw new Error("not a page file");
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)], "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  const sockets = new WebSocketServer({ server, path: "/play" });
  sockets.on("connection", (socket) => {
    socket.on("message", (data) => onMessage(socket, JSON.parse(String(data))));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => { sockets.close(); server.closeAllConnections(); server.close(resolve); }),
  };
}
