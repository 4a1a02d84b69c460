// Serves the web build on this machine only, compressed where the browser takes it, `/`
// being the game: node scripts/web/serve.mjs BUILD_FOLDER PORT
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { encodedFile, optionalFiles } from "./encoding.mjs";

const root = path.resolve(process.argv[2]);
const port = Number(process.argv[3] ?? 8080);

http.createServer((request, response) => {
  let name;
  try {
    name = path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^\/+/, "") || "index.html";
  } catch {
    return response.writeHead(400).end();
  }
  const file = path.join(root, name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile())
    return response.writeHead(optionalFiles.includes(name) ? 204 : 404).end();
  const sent = encodedFile(file, request.headers["accept-encoding"]);
  const bytes = fs.readFileSync(sent.file);
  response.writeHead(200, { ...sent.headers, "Content-Length": bytes.length, "Cache-Control": "no-cache" }).end(bytes);
}).listen(port, "127.0.0.1");
