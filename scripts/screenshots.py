#!/usr/bin/env python3
"""Takes the README's screenshots of a run of MainLevel in a real window.

The bot plays headless and is recorded; the recording is then replayed in a
window under Xvfb up to the chosen frame, whose picture is saved. A replay
runs the recorded frame times, so the window shows exactly what the headless
run did. The moments are found by scanning headless runs of growing length
for the character's state in --stats.

    scripts/screenshots.py [BUILD_DIR] [OUT_DIR]   (defaults: build, docs)
"""
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
OUT = sys.argv[2] if len(sys.argv) > 2 else "docs"
QUIMBLY = os.path.abspath(os.path.join(BUILD, "quimbly"))
WORK = tempfile.mkdtemp(prefix="quimbly-shots-")

# Where the pause button sits on the 450 x 800 reference canvas, which the
# default window matches: its top-right corner is 26 in and 134 down, 58 wide.
# Screen positions count up from the bottom edge.
PAUSE_TAP = (450 - 26 - 29, 800 - (134 + 29))


def profile(name, coins=None):
    """A fresh profile, holding `coins` when given (so that revives can be
    paid or not)."""
    path = os.path.join(WORK, name + ".sqlite3")
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)
    subprocess.run([QUIMBLY, "--headless", "--scene", "Sandbox", "--frames", "1", "--profile", path],
                   check=True, capture_output=True)
    if coins is not None:
        with sqlite3.connect(path) as db:
            db.execute("INSERT OR REPLACE INTO prefs(key, kind, int_value) VALUES ('Coins', 'int', ?)", (coins,))
    return path


def stats(seed, frames, coins):
    """The character's state after `frames` headless frames of a bot run."""
    p = profile(f"scan-{seed}-{frames}", coins)
    out = subprocess.run([QUIMBLY, "--headless", "--scene", "MainLevel", "--bot", "--seed", str(seed),
                          "--frames", str(frames), "--stats", "--profile", p],
                         capture_output=True, text=True, check=True).stdout
    return dict(re.findall(r"^([a-z ]+): (.*)$", out, re.M))


def find(seed, coins, wanted, start=240, stop=20000, step=20):
    """The first frame count whose end state satisfies `wanted`, or None."""
    frames = list(range(start, stop, step))
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for chunk in range(0, len(frames), 64):
            batch = frames[chunk:chunk + 64]
            for f, s in zip(batch, pool.map(lambda f: stats(seed, f, coins), batch)):
                if wanted(s):
                    return f
    return None


def find_any(seeds, coins, wanted, **scan):
    """The first seed, and its frame, that shows the wanted moment."""
    for seed in seeds:
        frame = find(seed, coins, wanted, **scan)
        if frame is not None:
            return seed, frame
    sys.exit(f"no frame of seeds {list(seeds)} shows the wanted moment")


def shoot(name, seed, frames, coins, extra_frames=None):
    """Records the bot headless, then replays it in a window and saves the last frame."""
    rec = os.path.join(WORK, name + ".json")
    subprocess.run([QUIMBLY, "--headless", "--scene", "MainLevel", "--bot", "--seed", str(seed),
                    "--frames", str(frames), "--record", rec, "--profile", profile(name + "-rec", coins)],
                   check=True, capture_output=True)
    total = frames
    if extra_frames:
        with open(rec) as f:
            recording = json.load(f)
        recording["frames"].extend(extra_frames)
        total += len(extra_frames)
        with open(rec, "w") as f:
            json.dump(recording, f)
    target = os.path.join(OUT, name + ".png")
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", QUIMBLY, "--replay", rec,
                    "--frames", str(total), "--screenshot", target, "--profile", profile(name + "-play", coins)],
                   check=True, capture_output=True)
    print(f"{target}: seed {seed}, frame {total}")


def tap(at):
    """Frames of a tap at `at`: a press, a release, then a moment for the screen to open."""
    frame = 1.0 / 60
    x, y = at
    return ([[frame, [["touchBegin", 5, "", x, y, 0.0]]], [frame, [["touchEnd", 5, "", x, y, 0.0]]]] +
            [[frame, []] for _ in range(30)])


def height(s):
    return float(s.get("player position", "0, 0").split(",")[1])


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = range(3, 9)
    seed, on_pile = find_any(seeds, 0, lambda s: s.get("player state") == "grounded" and height(s) > 8)
    shoot("run-on-pile", seed, on_pile, 0)
    shoot("run-pause-menu", seed, on_pile, 0, extra_frames=tap(PAUSE_TAP))
    # Holds are short: look at every few frames.
    seed, hold = find_any(seeds, 0, lambda s: s.get("player state") == "holding", step=4, stop=6000)
    shoot("run-wall-hold", seed, hold, 0)
    seed, dead = find_any(seeds, 0, lambda s: s.get("player state") == "dead" and s.get("time scale") == "0")
    shoot("run-continue-screen", seed, dead + 30, 0)
    # Enough coins for one revive: the bot pays it, and Quimbly flies off.
    flying = find(seed, 50, lambda s: s.get("player state") == "jetpack", start=dead)
    if flying is None:
        sys.exit(f"seed {seed}: the paid revive never came")
    shoot("run-jetpack", seed, flying + 20, 50)
    shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    main()
