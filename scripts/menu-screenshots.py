#!/usr/bin/env python3
"""Takes the README's pictures of the upgrade shop and of the tutorial in a
real window.

The shop: the main level's menu, with a tap on the SHOP stop, from a profile
that can pay the first shield level and from one that cannot pay the first
jetpack level. The tutorial: its first lesson as a new player sees it before
touching the screen (the bot is through it within a second); for the later
ones the bot plays it from a new profile, headless and recorded; the moment
of a lesson is found by scanning runs of growing length for "tutorial lesson"
in --stats, and the recording is replayed in a window up to it.

    scripts/menu-screenshots.py [BUILD_DIR] [OUT_DIR] [WIDTHxHEIGHT]
    (defaults: build, docs, 1080x1920)
"""
import json
import os
import re
import shutil
import subprocess
import sys

from screenshots import OUT, QUIMBLY, WORK, profile  # the same build and output folders, and fresh profiles

SCREEN = sys.argv[3] if len(sys.argv) > 3 else "1080x1920"
FRAME = 1.0 / 60

# Taps on the 450 x 800 reference canvas (screen positions count up from the
# bottom edge): the SHOP stop, 140 left of the middle and 48 up, and the
# shop's right arrow, 172 right of the panel's middle (10 above the screen's).
SHOP_TAP = (225 - 140, 48)
NEXT_LINE_TAP = (225 + 172, 400 + 10 + 10)
# The stand turns 40 degrees a second: half a turn after the shop opens the
# model faces the front again.
FACING_FRONT = 270


def tap(at, then):
    x, y = at
    return ([[FRAME, [["touchBegin", 5, "", x, y, 0.0]]], [FRAME, [["touchEnd", 5, "", x, y, 0.0]]]] +
            [[FRAME, []] for _ in range(then)])


def replay(name, recording, frames, coins=None, extra=()):
    """Replays `recording` in a window up to `frames` and saves that frame."""
    rec = os.path.join(WORK, name + ".json")
    with open(rec, "w") as f:
        json.dump(recording, f)
    target = os.path.join(OUT, name + ".png")
    subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN}x24", QUIMBLY, "--replay", rec, *extra,
                    "--frames", str(frames), "--screenshot", target, "--profile", profile(name + "-play", coins)],
                   check=True, capture_output=True)
    print(f"{target}: frame {frames}")


def shop(name, coins, next_lines=0):
    """The menu, a tap on the SHOP stop, `next_lines` taps on the right arrow,
    and time for the camera to glide there and the model to face the front."""
    frames = [[FRAME, []] for _ in range(60)]
    frames += tap(SHOP_TAP, 20)
    for _ in range(next_lines):
        frames += tap(NEXT_LINE_TAP, 10)
    frames += [[FRAME, []] for _ in range(FACING_FRONT - 20 - 12 * next_lines)]
    recording = {"format": "quimbly-recording", "version": 1, "scene": "MainLevel", "seed": 7, "theme": "",
                 "frames": frames}
    replay(name, recording, len(frames), coins, extra=("--menu",))


def lesson_at(seed, frames):
    p = profile(f"scan-{seed}-{frames}")
    out = subprocess.run([QUIMBLY, "--headless", "--bot", "--seed", str(seed), "--frames", str(frames), "--stats",
                          "--profile", p], capture_output=True, text=True, check=True).stdout
    return dict(re.findall(r"^([a-z ]+): (.*)$", out, re.M)).get("tutorial lesson")


def first_lesson(name, frames=150):
    """The tutorial's first lesson after `frames` frames without input: the fade is over."""
    recording = {"format": "quimbly-recording", "version": 1, "scene": "Tutorial", "seed": 3, "theme": "",
                 "frames": [[FRAME, []] for _ in range(frames)]}
    replay(name, recording, frames)


def tutorial(name, seed, lesson, settle):
    """The bot in the tutorial, `settle` frames into `lesson`."""
    first = next((f for f in range(60, 6000, 20) if lesson_at(seed, f) == str(lesson)), None)
    if first is None:
        sys.exit(f"seed {seed}: lesson {lesson} never came")
    frames = first + settle
    rec = os.path.join(WORK, name + "-rec.json")
    subprocess.run([QUIMBLY, "--headless", "--bot", "--seed", str(seed), "--frames", str(frames), "--record", rec,
                    "--profile", profile(name + "-rec")], check=True, capture_output=True)
    with open(rec) as f:
        recording = json.load(f)
    replay(name, recording, frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    shop("shop-affordable", 2400, next_lines=2)  # the shield, 1000
    shop("shop-unaffordable", 350)
    first_lesson("tutorial-lesson1")
    tutorial("tutorial-lesson4", 3, 4, 30)
    tutorial("tutorial-lesson6", 3, 6, 40)
    shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    main()
