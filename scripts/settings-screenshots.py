#!/usr/bin/env python3
"""Takes the README's pictures of the settings panel in a real window.

A recording of taps is written by hand and replayed in a window under Xvfb
with the main level in its menu state (--menu): the gear beside START opens
the panel, and SOUND turns to its second page with the sliders moved. The
third picture (--pause) opens the panel from the pause menu of a run.

    scripts/settings-screenshots.py [BUILD_DIR] [OUT_DIR] [--pause] [--size WxH]
        (defaults: build, docs, a 1080x1920 screen, which gives a 720x1280 window)
"""
import json
import os
import subprocess
import sys
import tempfile

args = [a for a in sys.argv[1:] if not a.startswith("--")]
BUILD = args[0] if len(args) > 0 else "build"
OUT = args[1] if len(args) > 1 else "docs"
PAUSE = "--pause" in sys.argv
SIZE = "1080x1920"
if "--size" in sys.argv:
    SIZE = sys.argv[sys.argv.index("--size") + 1]
QUIMBLY = os.path.abspath(os.path.join(BUILD, "quimbly"))
WORK = tempfile.mkdtemp(prefix="quimbly-settings-shots-")
FRAME = 1.0 / 60

# Places on the 450 x 800 reference canvas, counted up from the bottom edge.
GEAR = (225 + 174, 400 - 230)            # beside START
SOUND_PAGE = (225, 400 - 112)            # the SOUND button of the main page
SLIDER_LEFT, SLIDER_WIDTH = 225 - 165, 330
MASTER_Y, MUSIC_Y, EFFECTS_Y = 400 + 130, 400 + 34, 400 - 62
PAUSE_BUTTON = (450 - 26 - 29, 800 - (134 + 29))
PAUSE_SETTINGS = (225, 410 - 162)         # SETTINGS in the pause menu


def idle(n):
    return [[FRAME, []] for _ in range(n)]


def tap(at, settle=20):
    x, y = at
    return ([[FRAME, [["touchBegin", 5, "", x, y, 0.0]]], [FRAME, [["touchEnd", 5, "", x, y, 0.0]]]] +
            idle(settle))


def slider(y, share):
    return tap((SLIDER_LEFT + SLIDER_WIDTH * share, y), settle=4)


def shoot(name, frames, menu=True):
    rec = os.path.join(WORK, name + ".json")
    with open(rec, "w") as f:
        json.dump({"format": "quimbly-recording", "version": 1, "scene": "MainLevel", "seed": 7, "theme": "",
                   "frames": frames}, f)
    target = os.path.join(OUT, name + ".png")
    profile = os.path.join(WORK, name + ".sqlite3")
    command = ["xvfb-run", "-a", "-s", f"-screen 0 {SIZE}x24", QUIMBLY, "--replay", rec,
               "--frames", str(len(frames)), "--screenshot", target, "--profile", profile]
    if menu:
        command.append("--menu")
    subprocess.run(command, check=True, capture_output=True)
    print(target)


def main():
    os.makedirs(OUT, exist_ok=True)
    opened = idle(90) + tap(GEAR, settle=30)
    shoot("settings-main", opened)
    shoot("settings-sound", opened + tap(SOUND_PAGE) + slider(MASTER_Y, 0.85) + slider(MUSIC_Y, 0.6) +
          slider(EFFECTS_Y, 0.9) + idle(20))
    if PAUSE:
        shoot("settings-pause", idle(240) + tap(PAUSE_BUTTON) + tap(PAUSE_SETTINGS, settle=30), menu=False)


if __name__ == "__main__":
    main()
