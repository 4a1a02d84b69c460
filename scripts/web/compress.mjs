// Writes a brotli and a gzip copy beside each of the web page's files, once per change of
// the file: node scripts/web/compress.mjs BUILD_FOLDER FILE... (a folder stands for the
// files in it)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [folder, ...names] = process.argv.slice(2);
const copies = [
  { suffix: ".br", make: (bytes) => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }) },
  { suffix: ".gz", make: (bytes) => zlib.gzipSync(bytes, { level: 9 }) },
];

const copySuffixes = copies.map(({ suffix }) => suffix);
const files = names.map((name) => path.join(folder, name)).flatMap((file) => fs.statSync(file).isDirectory()
  ? fs.readdirSync(file).filter((name) => !copySuffixes.includes(path.extname(name))).map((name) => path.join(file, name))
  : [file]);

for (const file of files) {
  const changed = fs.statSync(file).mtimeMs;
  for (const { suffix, make } of copies) {
    const copy = file + suffix;
    if (fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= changed) continue;
    fs.writeFileSync(copy, make(fs.readFileSync(file)));
  }
}
