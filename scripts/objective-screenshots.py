#!/usr/bin/env python3
"""Takes the README's pictures of the objectives: the line in a run that
announces a completed quest, and the main level's menu after that run, where
the quest's row offers the claim and the new-quest button waits out its day.

The bot plays headless until a quest is complete and its run has ended in the
menu; that run is recorded, a second and a half of no input is added, and the
recording is replayed in a window under Xvfb, once to just after the quest
was completed and once to the end. The profile of the replays holds a
new-quest press of seven minutes ago, so the button shows its wait.

    scripts/objective-screenshots.py [BUILD_DIR] [OUT_DIR]   (defaults: build, docs)
"""
import datetime
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import screenshots as shots

SEEDS = range(1, 9)
JOBS = int(os.environ.get("QUIMBLY_JOBS", "4"))


def first(seed, wanted, frames):
    """The first of `frames` whose headless bot run ends in a state satisfying `wanted`, or None."""
    frames = list(frames)
    with ThreadPoolExecutor(JOBS) as pool:
        for chunk in range(0, len(frames), 4 * JOBS):
            batch = frames[chunk:chunk + 4 * JOBS]
            for f, s in zip(batch, pool.map(lambda f: shots.stats(seed, f, 0), batch)):
                if wanted(s):
                    return f
    return None


def completed(s):
    m = re.match(r"\d+ \((\d+) complete\)", s.get("objectives on the board", ""))
    return m is not None and int(m.group(1)) > 0


def waiting_profile(name):
    """A fresh profile whose last new-quest press was seven minutes ago, on the local clock."""
    path = shots.profile(name, 0)
    pressed = datetime.datetime.now() - datetime.timedelta(minutes=7)
    ticks = int((pressed - datetime.datetime(1, 1, 1)).total_seconds()) * 10_000_000
    with sqlite3.connect(path) as db:
        db.execute("INSERT OR REPLACE INTO prefs(key, kind, text_value) VALUES ('LastObjectiveClick', 'string', ?)",
                   (str(ticks),))
    return path


def menu_after_a_completed_quest():
    """A seed, a frame soon after a quest was completed, and the first frame of
    the menu after that run."""
    for seed in SEEDS:
        done = first(seed, completed, range(200, 40000, 200))
        if done is None:
            continue
        # The run goes on to its end; the menu shows for a few frames after
        # the continue screen, before the bot starts the next run.
        dead = first(seed, lambda s: s.get("player state") == "dead", range(done, done + 20000, 20))
        if dead is None:
            continue
        menu = first(seed, lambda s: completed(s) and s.get("player state") == "none", range(dead, dead + 600))
        if menu is not None:
            return seed, first(seed, completed, range(done - 190, done + 1, 10)), menu
    sys.exit(f"no bot run of seeds {list(SEEDS)} completed a quest and came back to the menu")


def main():
    os.makedirs(shots.OUT, exist_ok=True)
    seed, done, menu = menu_after_a_completed_quest()
    rec = os.path.join(shots.WORK, "board.json")
    subprocess.run([shots.QUIMBLY, "--headless", "--scene", "MainLevel", "--bot", "--seed", str(seed),
                    "--frames", str(menu), "--record", rec, "--profile", shots.profile("board-rec", 0)],
                   check=True, capture_output=True)
    with open(rec) as f:
        recording = json.load(f)
    recording["frames"].extend([[1.0 / 60, []] for _ in range(90)])  # the fade clears, the finger is off
    with open(rec, "w") as f:
        json.dump(recording, f)
    # The line shows for two seconds from the frame the quest is completed;
    # `done` is at most ten frames after it, with the confetti still bursting.
    for name, frames in (("objective-complete", done), ("objective-board", menu + 90)):
        target = os.path.join(shots.OUT, name + ".png")
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 720x1280x24", shots.QUIMBLY, "--replay", rec,
                        "--frames", str(frames), "--screenshot", target,
                        "--profile", waiting_profile(name + "-play")],
                       check=True, capture_output=True)
        print(f"{target}: seed {seed}, frame {frames}")
    shutil.rmtree(shots.WORK, ignore_errors=True)


if __name__ == "__main__":
    main()
