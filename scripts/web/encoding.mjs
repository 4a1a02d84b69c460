// The page's files are stored beside their brotli and gzip copies (scripts/web/compress.mjs);
// a server sends the smallest copy the browser takes, with the headers that say so.
import fs from "node:fs";
import path from "node:path";

export const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream", ".pack": "application/octet-stream",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
};

const encodings = [{ name: "br", suffix: ".br" }, { name: "gzip", suffix: ".gz" }];

// The file to send for `file` and the headers to send it with; `accepted` is the
// request's Accept-Encoding.
export function encodedFile(file, accepted = "") {
  const takes = accepted.split(",").map((part) => part.trim().split(";")[0]);
  const headers = { "Content-Type": types[path.extname(file)] ?? "application/octet-stream", Vary: "Accept-Encoding" };
  for (const { name, suffix } of encodings) {
    if (takes.includes(name) && fs.existsSync(file + suffix)) return { file: file + suffix, headers: { ...headers, "Content-Encoding": name } };
  }
  return { file, headers };
}

// The kit settings are optional; a page without them hears "none" rather than a failure.
export const optionalFiles = ["kit-settings.json"];
