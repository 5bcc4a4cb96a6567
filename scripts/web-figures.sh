#!/usr/bin/env bash
# Figures of the browser build, one "name: value" a line:
#   - page load to first frame (a first visit, fresh browser profile);
#   - the bot's run of N frames (default 1800) in the browser, time per frame
#     with and without drawing, against the same run headless in the desktop
#     build (which does not draw), on this machine, as a ratio;
#   - the download: game.wasm, game.data, game.js and the page, compressed.
# Builds what is missing first. Times on a shared machine wander: compare
# ratios, not times.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
frames="${1:-1800}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$root/scripts/web-test.sh" figures "$frames" | tee "$out" | grep -v "^web-test:"

# The desktop's frame: a run of N frames less a run of 60, so that start-up
# (loading the data, synthesising the sounds) cancels out; each the fastest
# of five, as start-up wanders more than the frames cost.
desktop_run() {
  local start end best=""
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$root/build/quimbly" --headless --scene MainLevel --bot --seed 3 --frames "$1" \
      --profile "$(mktemp -d)/profile.sqlite3" --stats >/dev/null 2>&1
    end=$(date +%s.%N)
    best=$(python3 -c "print(min(x for x in [$end - $start, ${best:-1e9}]))")
  done
  echo "$best"
}
calc() { python3 -c "print($1)"; }
short=$(desktop_run 60)
long=$(desktop_run "$frames")
desktop=$(calc "(($long) - ($short)) * 1000 / ($frames - 60)")
browser=$(sed -n 's/^browser frame without drawing: \([0-9.]*\) ms/\1/p' "$out")
printf 'desktop headless frame (no drawing): %.3f ms\n' "$desktop"
printf 'browser frame without drawing / desktop headless frame: %.2f\n' "$(calc "$browser / $desktop")"

cd "$root/build-web"
total=0
for f in game.wasm game.data game.js index.html shell.js shell.css sw.js manifest.webmanifest icon-192.png; do
  raw=$(stat -c %s "$f")
  packed=$(gzip -9 -c "$f" | wc -c)
  total=$((total + packed))
  printf 'download %s: %d bytes, %d compressed (gzip -9)\n' "$f" "$raw" "$packed"
done
printf 'download total compressed: %d bytes (%.2f MB)\n' "$total" "$(calc "$total / 1000000")"
