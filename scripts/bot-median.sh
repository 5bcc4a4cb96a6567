#!/usr/bin/env bash
# The climbing bot's best height on the main level over ten seeds, and their
# median: the figure a change to the bot must not lower.
#   scripts/bot-median.sh [BUILD_DIR] [FRAMES]   (defaults: build, 36000 = ten minutes of play)
set -euo pipefail
build="${1:-build}"
frames="${2:-36000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
heights=()
for seed in 1 2 3 4 5 6 7 8 9 10; do
  h=$("$build/quimbly" --headless --scene MainLevel --bot --seed "$seed" --frames "$frames" --stats \
        --profile "$work/seed$seed.sqlite3" 2>/dev/null | sed -n 's/^highScore: //p')
  echo "seed $seed: $h m"
  heights+=("$h")
done
printf '%s\n' "${heights[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median: %g m\n", (v[5] + v[6]) / 2 }'
