// Keeps a copy of the page's files, so a page visited once starts without a network.
// The network comes first while there is one (a new build is picked up at once); the
// copy answers when it fails.
const cacheName = "hog-files";
// The page that registered the worker names itself; only a plain name is taken.
const asked = new URL(self.location).searchParams.get("page") ?? "";
const page = /^[\w-]+$/.test(asked) ? asked : "hog";
const pageFiles = ["./", ...[".html", ".js", ".wasm", ".data"].map((suffix) => page + suffix),
  "hog.webmanifest", "icon.svg", "kit-settings.json", "places.json"];

// The later places' packs too (places.json lists them), so that every level plays offline.
async function keepPageFiles() {
  const cache = await caches.open(cacheName);
  // One file that does not arrive leaves the others kept; the next visit fetches it again.
  const keep = (files) => Promise.all(files.map((file) => cache.add(file).catch(() => {})));
  await keep(pageFiles);
  const places = await cache.match("places.json");
  if (places) await keep(Object.keys((await places.json()).packs));
}

self.addEventListener("install", (event) => event.waitUntil(keepPageFiles().then(() => self.skipWaiting())));

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(cacheName).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept ?? Response.error())));
});
