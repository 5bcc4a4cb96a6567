#!/usr/bin/env bash
# Configures (once) and builds one build tree, saying what it does and showing
# the build's progress: on a terminal ninja keeps one status line, elsewhere
# (CI logs) it prints a line a step. Everything goes to stderr, so that the
# caller's own output stays clean. QUIMBLY_JOBS caps the parallel compile jobs
# (default: every core).
#   scripts/build.sh [--target NAME] DIR [extra cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target=()
if [ "${1:-}" = "--target" ]; then
  target=(--target "$2")
  shift 2
fi
dir="$1"; shift
exec 1>&2
if [ ! -f "$dir/build.ninja" ]; then
  echo "quimbly: configuring a new build in $dir; the first build takes several minutes, later ones only rebuild what changed"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING "$@"
fi
what="${target[1]:-everything}"
[ "$what" = quimbly ] && what="the game"

# When nothing changed, the build tool's own "no work to do" would be all a
# player reads; ask first and say it in our words. The source folders are
# re-checked for real (that may rebuild the build files); then a dry run,
# which writes nothing, through a second name of the build file, so that it
# does not stop at that always-due check again.
if cmake --build "$dir" --target build.ninja >/dev/null 2>&1; then
  ln -sfn build.ninja "$dir/up-to-date.ninja"
  if ninja -C "$dir" -f up-to-date.ninja -n "${target[@]:1}" 2>/dev/null | grep -qx 'ninja: no work to do\.'; then
    echo "quimbly: $what is up to date"
    exit 0
  fi
fi

echo "quimbly: building $what in $dir"
cmake --build "$dir" --parallel "${QUIMBLY_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}" "${target[@]}"
