#!/usr/bin/env python3
"""Designer's preview of level art: not part of the build.

Compose a level layout manifest (content/layouts/<level>.json) into one PNG:

    python3 tools/compose_layout.py level content/layouts/library.json /tmp/previews/library.png
        [--width 1300]     resize the result to this width (default: full 2600 px)
        [--colliders]      outline each object's collider polygon in magenta

Make a contact sheet of every object kind at search-list size:

    python3 tools/compose_layout.py sheet /tmp/previews/kinds.png [--size 90]

Needs rsvg-convert (Debian librsvg2-bin) and ImageMagick's convert and montage
(Debian imagemagick). Sprite paths in a manifest are relative to the content folder,
which defaults to the folder above the manifest's own (override with --content).

Placement follows the manifest's conventions: a position is the sprite's centre in
background pixels with the origin at the bottom left and y up; scale multiplies the
picture's own size; rotation is in degrees, counter-clockwise. Sprites are drawn by
ascending sorting (background 0, back decorations 10-19, objects 20-29, front
decorations 30-39); equal sortings keep manifest order, decorations before objects.
"""
import argparse
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

CONVERT = "/usr/bin/convert"  # the full ImageMagick, not a stand-in earlier on PATH
MONTAGE = "/usr/bin/montage"


def require_tools():
    for tool in ("rsvg-convert", CONVERT, MONTAGE):
        if not shutil.which(tool):
            sys.exit(f"{tool} not found: apt-get install librsvg2-bin imagemagick")


def png_size(path):
    with open(path, "rb") as fh:
        header = fh.read(24)
    return struct.unpack(">II", header[16:24])


def rasterise(svg, scale, rotation, out):
    """The sprite at scale, rotated counter-clockwise about its centre; returns (w, h)."""
    subprocess.run(["rsvg-convert", "-z", repr(scale), svg, "-o", out], check=True)
    if rotation:
        # ImageMagick turns clockwise on screen: a y-up counter-clockwise angle is its negative.
        subprocess.run([CONVERT, out, "-background", "none", "-rotate", repr(-rotation), out], check=True)
    return png_size(out)


def load_manifest(path):
    with open(path) as fh:
        return json.load(fh)


def placed_layers(manifest, content, workdir):
    """Every sprite of the level rasterised and positioned, in drawing order.

    Each layer is a dict: png, left, top (screen pixels, y down), width, height, entry
    (the manifest entry, None for the background), kind (object kind or None)."""
    height = manifest["sizePx"][1]
    bg_png = os.path.join(workdir, "background.png")
    w, h = rasterise(os.path.join(content, manifest["background"]), 1, 0, bg_png)
    if [w, h] != list(manifest["sizePx"]):
        sys.exit(f"{manifest['background']}: rasterised to {w}x{h}, manifest says {manifest['sizePx']}")
    layers = [dict(png=bg_png, left=0, top=0, width=w, height=h, entry=None, kind=None, sorting=0)]
    entries = [(e, None) for e in manifest["decorations"]]
    entries += [(e, e["kind"]) for e in manifest["objects"]]
    for index, (entry, kind) in enumerate(entries):
        sprite = manifest["kinds"][kind]["sprite"] if kind else entry["sprite"]
        png = os.path.join(workdir, f"layer{index:03d}.png")
        w, h = rasterise(os.path.join(content, sprite), entry.get("scale", 1), entry.get("rotation", 0), png)
        cx, cy = entry["position"]
        layers.append(dict(png=png, left=round(cx - w / 2), top=round(height - cy - h / 2), width=w, height=h,
                           entry=entry, kind=kind, sorting=entry["sorting"]))
    layers[1:] = sorted(layers[1:], key=lambda layer: layer["sorting"])
    return layers


def collider_on_screen(manifest, entry, kind):
    """The kind's collider polygon moved to the entry's place, in screen pixels (y down)."""
    a = math.radians(entry.get("rotation", 0))
    s = entry.get("scale", 1)
    cx, cy = entry["position"]
    height = manifest["sizePx"][1]
    out = []
    for x, y in manifest["colliders"][kind]:
        wx = cx + s * (x * math.cos(a) - y * math.sin(a))
        wy = cy + s * (x * math.sin(a) + y * math.cos(a))
        out.append((wx, height - wy))
    return out


def compose(manifest_path, out, content, width, colliders):
    manifest = load_manifest(manifest_path)
    with tempfile.TemporaryDirectory() as workdir:
        layers = placed_layers(manifest, content, workdir)
        cmd = [CONVERT, layers[0]["png"]]
        for layer in layers[1:]:
            cmd += [layer["png"], "-geometry", f"{layer['left']:+d}{layer['top']:+d}", "-composite"]
        if colliders:
            cmd += ["-fill", "none", "-stroke", "#ff00ff", "-strokewidth", "3"]
            for layer in layers:
                if layer["kind"]:
                    pts = collider_on_screen(manifest, layer["entry"], layer["kind"])
                    cmd += ["-draw", "polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)]
        if width:
            cmd += ["-resize", f"{width}x"]
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        subprocess.run(cmd + [out], check=True)


def contact_sheet(out, content, size):
    folder = os.path.join(content, "sprites", "objects")
    kinds = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".svg"))
    with tempfile.TemporaryDirectory() as workdir:
        cmd = [MONTAGE, "-background", "#efe4cc", "-fill", "#2a1a12", "-pointsize", "13"]
        for kind in kinds:
            png = os.path.join(workdir, f"{kind}.png")
            subprocess.run(["rsvg-convert", "-a", "-w", str(size), "-h", str(size),
                            os.path.join(folder, f"{kind}.svg"), "-o", png], check=True)
            cmd += ["-label", kind, png]
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        subprocess.run(cmd + ["-geometry", f"{size}x{size}+14+8", "-tile", "10x", out], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    level = sub.add_parser("level", help="compose a layout manifest into a PNG")
    level.add_argument("manifest")
    level.add_argument("out")
    level.add_argument("--content", help="content folder (default: the manifest's folder's parent)")
    level.add_argument("--width", type=int, default=0)
    level.add_argument("--colliders", action="store_true")
    sheet = sub.add_parser("sheet", help="contact sheet of every object kind")
    sheet.add_argument("out")
    sheet.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
    sheet.add_argument("--size", type=int, default=90)
    args = parser.parse_args()
    require_tools()
    if args.command == "level":
        content = args.content or os.path.dirname(os.path.dirname(os.path.abspath(args.manifest)))
        compose(args.manifest, args.out, content, args.width, args.colliders)
    else:
        contact_sheet(args.out, args.content, args.size)


if __name__ == "__main__":
    main()
