#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, libFuzzer with clang, ASan and UBSan) in
# build-fuzz/ and runs each for SECONDS, seeded with the game's data files and
# the seeds and kept cases under tests/. A finding is written to
# build-fuzz/findings/<target>/; once mended, keep it in tests/fuzz-cases/<target>/.
#   scripts/fuzz.sh SECONDS [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"; shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_data template audio_bank recording store_rows)
dir="$root/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIMBLY_FUZZ=ON
fi
cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

seeds_of() {
  case "$1" in
    scene_data) echo "$root/data/scenes" ;;
    template) find "$root/data/templates" -mindepth 1 -type d ;;
    audio_bank) echo "$root/data/audio" ;;
  esac
  for extra in "$root/tests/fuzz-seeds/$1" "$root/tests/fuzz-cases/$1"; do
    [ -d "$extra" ] && echo "$extra"
  done
  return 0
}

status=0
for t in "${targets[@]}"; do
  corpus="$dir/corpus/$t"; findings="$dir/findings/$t"
  mkdir -p "$corpus" "$findings"
  mapfile -t seeds < <(seeds_of "$t")
  log="$dir/fuzz-$t.log"
  if "$dir/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    result=ok
  else
    result="FINDING (see $log and $findings/)"; status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  echo "fuzz $t: ${seconds}s, $runs runs, $rate execs/s, corpus $(ls "$corpus" | wc -l) files: $result"
done
exit $status
