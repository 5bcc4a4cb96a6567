#!/usr/bin/env bash
# Configures (once) and builds one build tree (QUIMBLY_JOBS caps the parallel
# compile jobs; default: every core).
#   scripts/build.sh DIR [extra cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$dir" --parallel "${QUIMBLY_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
