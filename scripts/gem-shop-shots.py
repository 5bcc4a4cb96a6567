#!/usr/bin/env python3
"""Takes the README's pictures of the gem shop in a real window under Xvfb.

A recording of taps is replayed with the test store: to the gem shop, 30 gems
bought in the store's dialog (the packs page with the news of the
purchase), then two boosts bought on the boosts page.

    scripts/gem-shop-shots.py [BUILD_DIR] [OUT_DIR] [SCREEN]   (defaults: build, docs, 720x1280)
"""
import json
import os
import subprocess
import sys
import tempfile

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
OUT = sys.argv[2] if len(sys.argv) > 2 else "docs"
SCREEN = sys.argv[3] if len(sys.argv) > 3 else "720x1280"
QUIMBLY = os.path.abspath(os.path.join(BUILD, "quimbly"))
FRAME = 1.0 / 60

# Points on the 450 x 800 reference canvas, counted up from the bottom edge:
# the GEMS stop, and in the gem shop (centred 10 above the middle) the
# 30-gem pack, the BOOSTS tab and the shield and jetpack boosts; the test
# store's Buy button.
GEMS_STOP = (365, 48)
PACK_30 = (225, 410 + 40 - 60)
BOOSTS_TAB = (225 + 101, 410 + 172)
SHIELD = (225, 410 + 86 - 70)
JETPACK = (225, 410 + 86)
DIALOG_BUY = (313, 298)


def wait(n):
    return [[FRAME, []] for _ in range(n)]


def tap(at, then):
    x, y = at
    return [[FRAME, [["touchBegin", 5, "", x, y, 0.0]]], [FRAME, [["touchEnd", 5, "", x, y, 0.0]]]] + wait(then)


def shoot(name, frames):
    work = tempfile.mkdtemp(prefix="quimbly-gem-shots-")
    rec = os.path.join(work, name + ".json")
    with open(rec, "w") as f:
        json.dump({"format": "quimbly-recording", "version": 1, "seed": 2, "scene": "MainLevel", "theme": "",
                   "frames": frames}, f)
    target = os.path.join(OUT, name + ".png")
    subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN}x24", QUIMBLY, "--replay", rec, "--menu",
                    "--test-store", "--screenshot", target, "--profile", os.path.join(work, "profile.sqlite3")],
                   check=True, capture_output=True)
    print(target)


def main():
    os.makedirs(OUT, exist_ok=True)
    packs = wait(10) + tap(GEMS_STOP, 40) + tap(PACK_30, 10) + tap(DIALOG_BUY, 40)
    shoot("gem-shop-packs", packs)
    shoot("gem-shop-boosts", packs + wait(200) + tap(BOOSTS_TAB, 10) + tap(SHIELD, 10) + tap(JETPACK, 30))


if __name__ == "__main__":
    main()
