// Splits the content for the page, so that the first level is playable before the other
// places have arrived: the start (the bootstrap scene, the first level of the play order,
// every file no later level names, and what those name) is copied to OUT/content-start for the page's
// preloaded data; each later place's own files go into OUT/places/<Scene>.pack, fetched
// while the player plays; OUT/places.json says which packs each scene needs.
//   node scripts/web/split-content.mjs CONTENT OUT
// A file is a place's when that place's scene names it (directly or through a file it
// names) and no earlier one does. A file named only in code stays in the start, so a
// reference this walk cannot see never goes missing.
import fs from "node:fs";
import path from "node:path";

const [contentArg, outArg] = process.argv.slice(2);
const content = path.resolve(contentArg);
const out = path.resolve(outArg);

function filesUnder(folder, prefix = "") {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const name = prefix + entry.name;
    return entry.isDirectory() ? filesUnder(path.join(folder, entry.name), name + "/") : [name];
  });
}
// The artist's layouts and the notes are where scenes come from; the game reads neither.
const allFiles = filesUnder(content).filter((file) => !file.startsWith("layouts/") && file !== "README.md").sort();
const exists = new Set(allFiles);

// Every string in a JSON file that is the path of a content file. The build list names
// every scene, each of which comes in its own time.
function named(file) {
  if (!file.endsWith(".json") || file === "build.json") return [];
  const found = [];
  const walk = (value) => {
    if (typeof value === "string") { if (exists.has(value)) found.push(value); }
    else if (Array.isArray(value)) value.forEach(walk);
    else if (value && typeof value === "object") Object.values(value).forEach(walk);
  };
  walk(JSON.parse(fs.readFileSync(path.join(content, file), "utf8")));
  return found;
}

// The files from `seeds`, what they name, and each picture's settings beside it.
function closure(seeds) {
  const seen = new Set();
  const stack = [...seeds];
  while (stack.length) {
    const file = stack.pop();
    if (seen.has(file)) continue;
    seen.add(file);
    stack.push(...named(file));
    if (exists.has(file + ".sprite.json")) stack.push(file + ".sprite.json");
  }
  return seen;
}

const build = JSON.parse(fs.readFileSync(path.join(content, "build.json"), "utf8")).scenes;
const bootstrap = build[0];
const components = (objects) => objects.flatMap((o) => [...(o.components ?? []), ...components(o.children ?? [])]);
const shell = components(JSON.parse(fs.readFileSync(path.join(content, bootstrap), "utf8")).objects)
  .find((component) => component.type === "App");
const played = [...new Set([...shell.fields.gameScenes.map((index) => build[index]), ...build.slice(1)])];
const [firstLevel, ...later] = played;

const claimed = new Set(later.flatMap((scene) => [...closure([scene])]));
const start = closure([bootstrap, firstLevel, ...allFiles.filter((file) => !claimed.has(file))]);

const packs = {};
const needs = {};
const packOf = new Map();
for (const scene of later) {
  const pack = `places/${path.basename(scene, ".json")}.pack`;
  const files = [...closure([scene])].filter((file) => !start.has(file));
  const own = files.filter((file) => !packOf.has(file)).sort();
  own.forEach((file) => packOf.set(file, pack));
  if (own.length) packs[pack] = own;
  const order = Object.keys(packs);
  needs[scene] = [...new Set(files.map((file) => packOf.get(file)))].sort((a, b) => order.indexOf(a) - order.indexOf(b));
}

// A pack: the length of its list (4 bytes, little-endian), the list as JSON ([path, size]
// for each file), then the files' bytes in the list's order.
function packBytes(files) {
  const list = Buffer.from(JSON.stringify(files.map(([file, bytes]) => [file, bytes.length])));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(list.length);
  return Buffer.concat([length, list, ...files.map(([, bytes]) => bytes)]);
}

// Written only where it changed, so an unchanged content leaves the page's build alone.
function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && Buffer.compare(fs.readFileSync(file), bytes) === 0) return;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
}

const startFolder = path.join(out, "content-start");
for (const file of start) writeIfChanged(path.join(startFolder, file), fs.readFileSync(path.join(content, file)));
for (const file of filesUnder(startFolder)) if (!start.has(file)) fs.rmSync(path.join(startFolder, file));
const index = { packs: {}, needs };
for (const [pack, files] of Object.entries(packs)) {
  const bytes = packBytes(files.map((file) => [file, fs.readFileSync(path.join(content, file))]));
  writeIfChanged(path.join(out, pack), bytes);
  index.packs[pack] = bytes.length;
}
// A place no longer in the build leaves no pack behind (nor its compressed copies).
const placesFolder = path.join(out, "places");
for (const name of fs.existsSync(placesFolder) ? fs.readdirSync(placesFolder) : []) {
  if (!index.packs[`places/${name.replace(/\.(br|gz)$/, "")}`]) fs.rmSync(path.join(placesFolder, name));
}
writeIfChanged(path.join(out, "places.json"), Buffer.from(JSON.stringify(index, null, 1) + "\n"));
