#!/usr/bin/env bash
# Configures (once) and builds the browser build, and draws the page's icons.
#   scripts/web-build.sh PREFIX [DIR]    PREFIX: what scripts/web-deps.sh printed
#                                        DIR: the build folder (default build-web)
# Needs the desktop build in build/ for the icons (the program draws them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$1"
dir="${2:-$root/build-web}"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="${QUIMBLY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quimbly/web}/emcache"
fi
if [ ! -f "$dir/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIMBLY_WEB_PREFIX="$prefix" >/dev/null
fi
cmake --build "$dir" --parallel "${QUIMBLY_JOBS:-$(nproc)}"
for size in 192 512; do
  if [ ! -f "$dir/icon-$size.png" ] || [ "$root/build/quimbly" -nt "$dir/icon-$size.png" ]; then
    python3 "$root/scripts/web-icon.py" "$root/build/quimbly" "$root/data" "$size" "$dir/icon-$size.png"
  fi
done
