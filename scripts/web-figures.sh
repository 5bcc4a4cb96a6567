#!/usr/bin/env bash
# Figures of the browser build, one "name: value" a line:
#   - page load to first frame (a first visit, fresh browser profile);
#   - the bot's run of N frames (default 1800) in the browser: time per frame,
#     drawing, and the update's cost per physics step, against the same cost
#     headless in the desktop build on this machine, as a ratio;
#   - the download: game.wasm, game.data, game.js and the page, compressed.
# Builds what is missing first. Times on a shared machine wander: compare
# ratios, not times.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
frames="${1:-1800}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$root/scripts/web-test.sh" figures "$frames" | tee "$out" | grep -v "^web-test:"

# The desktop's cost of a physics step headless (no drawing): a run of N
# frames less a run of 60, by the steps between them, so that start-up
# (loading the data, synthesising the sounds) cancels out; each run the
# fastest of five, as start-up wanders more than the frames cost. Frames of
# the two differ (the browser's last as long as the page's animation frames,
# the headless ones 1/60 s), physics steps do not (0.02 s of game each).
calc() { python3 -c "print($1)"; }
desktop_run() {  # frames -> "seconds steps"
  local start end best="" steps
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    steps=$("$root/build/quimbly" --headless --scene MainLevel --bot --seed 3 --frames "$1" \
      --profile "$(mktemp -d)/profile.sqlite3" --stats 2>/dev/null | sed -n 's/^physics steps: //p')
    end=$(date +%s.%N)
    best=$(calc "min(x for x in [$end - $start, ${best:-1e9}])")
  done
  echo "$best $steps"
}
read -r short_s short_steps <<<"$(desktop_run 60)"
# As much game time as the browser's run: its steps, at 1.2 headless frames a step.
browser_steps=$(sed -n 's/^browser bot physics steps: //p' "$out")
read -r long_s long_steps <<<"$(desktop_run $((browser_steps * 6 / 5)))"
desktop=$(calc "($long_s - $short_s) * 1000 / ($long_steps - $short_steps)")
browser=$(sed -n 's/^browser update a physics step[^:]*: \([0-9.]*\) ms/\1/p' "$out")
printf 'desktop headless update a physics step: %.4f ms\n' "$desktop"
printf 'browser / desktop, update a physics step: %.1f\n' "$(calc "$browser / $desktop")"

cd "$root/build-web"
total=0
for f in game.wasm game.data game.js index.html shell.js shell.css sw.js manifest.webmanifest icon-192.png; do
  raw=$(stat -c %s "$f")
  packed=$(gzip -9 -c "$f" | wc -c)
  total=$((total + packed))
  printf 'download %s: %d bytes, %d compressed (gzip -9)\n' "$f" "$raw" "$packed"
done
printf 'download total compressed: %d bytes (%.2f MB)\n' "$total" "$(calc "$total / 1000000")"
