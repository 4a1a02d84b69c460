// Writes a brotli and a gzip copy beside each of the web page's files, once per change of
// the file: node scripts/web/compress.mjs BUILD_FOLDER FILE...
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [folder, ...names] = process.argv.slice(2);
const copies = [
  { suffix: ".br", make: (bytes) => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }) },
  { suffix: ".gz", make: (bytes) => zlib.gzipSync(bytes, { level: 9 }) },
];

for (const name of names) {
  const file = path.join(folder, name);
  const changed = fs.statSync(file).mtimeMs;
  for (const { suffix, make } of copies) {
    const copy = file + suffix;
    if (fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= changed) continue;
    fs.writeFileSync(copy, make(fs.readFileSync(file)));
  }
}
