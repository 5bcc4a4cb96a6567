#!/usr/bin/env python3
"""A long unthrottled run of the main level played by the bot, sampled every
30 s: resident memory, live entities, physics bodies and the cost of a frame.
Prints a table and fails (exit 1) when memory or entities keep growing after
the first minutes.

  scripts/soak.py                      one hour, the normal build
  scripts/soak.py --minutes 5 --build build-asan
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_sample(line):
    words = line.split()[1:]
    return {words[i]: float(words[i + 1]) for i in range(0, len(words) - 1, 2)}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--minutes", type=float, default=60.0, help="length of the run (default 60)")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder holding quimbly")
    ap.add_argument("--every", type=float, default=30.0, help="seconds between samples (default 30)")
    ap.add_argument("--seed", type=int, default=3)
    ap.add_argument("--warmup", type=float, default=None,
                    help="minutes before growth is judged (default: a fifth of the run, from 2 to 5)")
    ap.add_argument("--memory-slack-mib", type=float, default=4.0,
                    help="growth of resident memory allowed after the warm-up (default 4 MiB)")
    args = ap.parse_args()

    binary = os.path.join(os.path.abspath(args.build), "quimbly")
    warmup = (args.warmup if args.warmup is not None else min(max(args.minutes / 5, 2.0), 5.0)) * 60
    with tempfile.TemporaryDirectory(prefix="quimbly-soak-") as folder:
        command = [binary, "--headless", "--scene", "MainLevel", "--bot", "--seed", str(args.seed),
                   "--sample", str(args.every), "--profile", os.path.join(folder, "profile.sqlite3")]
        env = dict(os.environ)
        # Under ASan, freed memory waits in a quarantine before reuse; a small
        # one fills within the warm-up (about 2 minutes of this run), so that
        # what grows after it is real.
        env.setdefault("ASAN_OPTIONS", "quarantine_size_mb=16:detect_leaks=1")
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
        samples = []
        deadline = time.monotonic() + args.minutes * 60
        print(f"{'min':>6} {'frames':>11} {'sim hours':>9} {'RSS MiB':>8} {'entities':>8} {'bodies':>6} {'frame us':>8}")
        try:
            for line in process.stdout:
                if not line.startswith("sample:"):
                    continue
                s = parse_sample(line)
                samples.append(s)
                print(f"{s['seconds'] / 60:6.1f} {int(s['frames']):11d} {s['frames'] / 60 / 3600:9.2f} "
                      f"{s['rss_kib'] / 1024:8.1f} {int(s['entities']):8d} {int(s['bodies']):6d} {s['frame_us']:8.1f}",
                      flush=True)
                if time.monotonic() >= deadline:
                    break
        finally:
            process.terminate()
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if not samples or (process.returncode not in (0, -15) and time.monotonic() < deadline):
            print(f"soak: the game stopped early (exit {process.returncode})", file=sys.stderr)
            return 1

    judged = [s for s in samples if s["seconds"] >= warmup]
    if len(judged) < 2:
        print("soak: too few samples after the warm-up to judge growth", file=sys.stderr)
        return 1
    failures = []
    grown = (judged[-1]["rss_kib"] - judged[0]["rss_kib"]) / 1024
    if grown > args.memory_slack_mib:
        failures.append(f"resident memory grew {grown:.1f} MiB after the warm-up")
    third = max(1, len(judged) // 3)
    early = max(s["entities"] for s in judged[:third])
    late = max(s["entities"] for s in judged[-third:])
    if late > early * 1.5 + 20:
        failures.append(f"live entities grew from at most {early:.0f} to {late:.0f}")
    print(f"soak: after {warmup / 60:.1f} min of warm-up, memory {'+' if grown >= 0 else ''}{grown:.1f} MiB, "
          f"entities at most {early:.0f} early and {late:.0f} late")
    for f in failures:
        print("soak: FAIL:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
