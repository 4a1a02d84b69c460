#!/usr/bin/env python3
"""An edited scene is never rebuilt from its layout unless asked, and then keeps its GUIDs."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
tool = os.path.join(root, "tools", "layout_to_scene.py")
with tempfile.TemporaryDirectory() as work:
    content = os.path.join(work, "content")
    shutil.copytree(os.path.join(root, "content"), content)
    layout = os.path.join(content, "layouts", "library.json")
    scene = os.path.join(content, "scenes", "Library.json")
    with open(scene) as f:
        edited = f.read().replace('"sortingOrder": 21', '"sortingOrder": 22', 1)
    with open(scene, "w") as f:
        f.write(edited)

    refused = subprocess.run([sys.executable, tool, layout, scene], capture_output=True, text=True)
    assert refused.returncode != 0, "an existing scene was overwritten"
    assert "--replace" in refused.stderr, refused.stderr
    with open(scene) as f:
        assert f.read() == edited, "the edited scene changed"

    replaced = subprocess.run([sys.executable, tool, layout, scene, "--tutorial", "--replace"], capture_output=True, text=True)
    assert replaced.returncode == 0, replaced.stderr
    guids = lambda text: sorted(set(part.split('"')[0] for part in text.split('"guid": "')[1:]))
    with open(scene) as f:
        rebuilt = f.read()
    assert guids(rebuilt) == guids(edited), "the rebuilt scene lost its GUIDs"
print("ok")
