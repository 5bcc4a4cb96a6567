#!/usr/bin/env bash
# Installs what the browser build needs, only what is missing:
#   - Debian's emscripten toolchain and the tools around it;
#   - the libraries the game links (SDL2, Box2D, SQLite, FreeType, SDL2_ttf,
#     SDL2_image), built to WebAssembly from their Debian source packages;
#   - the header-only libraries (json, glm, fmt, spdlog, CLI11) from their
#     Debian -dev packages, linked into the same prefix.
# The built libraries live outside the build folder, in
#   ${QUIMBLY_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/quimbly/web}/prefix
# so only the first build on a machine pays for them. emscripten's own ports
# (which download at build time) are never used.
#
# Prints the prefix on its last line. QUIMBLY_JOBS caps parallel compile jobs
# (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${QUIMBLY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quimbly/web}"
prefix="$cache/prefix"
sources="$cache/src"
builds="$cache/build"
logs="$cache/logs"
jobs="${QUIMBLY_JOBS:-$(nproc)}"
# Debian's node does not look in its own module folder by itself; the
# toolchain's JavaScript passes need acorn from there.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

say() { echo "web-deps: $*" >&2; }

if [ "$(id -u)" -eq 0 ]; then SUDO=(); elif command -v sudo >/dev/null 2>&1; then SUDO=(sudo); else SUDO=(false); fi

# --- Debian packages ---------------------------------------------------------
WEB_PACKAGES=(
  emscripten binaryen node-acorn nodejs python3
  cmake ninja-build make dpkg-dev tcl gcc
  nlohmann-json3-dev libglm-dev libspdlog-dev libfmt-dev libcli11-dev
  fonts-dejavu-core
)
missing=()
for pkg in "${WEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
apt_updated=0
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q >&2
  apt_updated=1
  "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

# The toolchain keeps its system libraries (libc, libc++, Debian ships them
# built) in its cache and adds to it on use; where Debian's is not writable,
# one of our own is used.
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$cache/emcache"
  # Starting from a copy of Debian's saves building them all again.
  if [ ! -d "$EM_CACHE/sysroot" ]; then
    mkdir -p "$EM_CACHE"
    cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
    rm -f "$EM_CACHE/cache.lock"
  fi
fi

# --- source packages ---------------------------------------------------------
# name of the Debian source package, and the stamp that says it is built.
LIBS=(libsdl2 box2d sqlite3 freetype libsdl2-ttf libsdl2-image)

have_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

ensure_deb_src() {
  if ! have_deb_src; then
    say "adding Debian's source package lines (deb-src)"
    local list=/etc/apt/sources.list.d/quimbly-deb-src.sources
    "${SUDO[@]}" tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt_updated=0
  fi
  if [ "$apt_updated" -eq 0 ]; then
    "${SUDO[@]}" apt-get update -q >&2
    apt_updated=1
  fi
}

# Fetches and unpacks source package $1 (with Debian's patches) and prints its folder.
unpack() {
  local name="$1" dir="$sources/$1"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"; mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$name" >"$logs/$name-source.log" 2>&1) || {
      say "apt-get source $name failed, see $logs/$name-source.log"; return 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

cmake_lib() {  # name source-dir [cmake args...]
  local name="$1" src="$2"; shift 2
  local b="$builds/$name"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$b" --parallel "$jobs"
  cmake --install "$b"
}

build_libsdl2() {
  cmake_lib libsdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}
build_box2d() {
  cmake_lib box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_freetype() {
  cmake_lib freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_libsdl2-ttf() {
  cmake_lib libsdl2-ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2-image() {
  # PNG through stb_image, saved through miniz: no other image library.
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_lib libsdl2-image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${off[@]}"
}
build_sqlite3() {
  # The amalgamation is generated by the source tree's own (native) tools,
  # then compiled to WebAssembly. One thread, no extensions; the exclusive
  # locking mode lets the write-ahead log run without shared memory.
  local b="$builds/sqlite3"
  rm -rf "$b"; mkdir -p "$b" "$prefix/lib" "$prefix/include"
  (cd "$b" && "$1/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c)
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
}

# Builds source package $1 unless its stamp says it is built.
build_one() {
  local name="$1" src start
  [ -f "$prefix/stamps/$name" ] && return 0
  src="$(unpack "$name")" || return 1
  say "building $name ($(basename "$src")), log: $logs/$name.log"
  start=$SECONDS
  if ! "build_$name" "$src" >"$logs/$name.log" 2>&1; then
    tail -n 30 "$logs/$name.log" >&2
    say "building $name failed, see $logs/$name.log"
    return 1
  fi
  basename "$src" >"$prefix/stamps/$name"
  say "built $name in $((SECONDS - start)) s"
}

mkdir -p "$prefix/stamps" "$sources" "$builds" "$logs"
todo=()
for name in "${LIBS[@]}"; do [ -f "$prefix/stamps/$name" ] || todo+=("$name"); done
if [ ${#todo[@]} -gt 0 ]; then
  ensure_deb_src
  for name in "${todo[@]}"; do unpack "$name" >/dev/null; done
  # Configuring with emscripten is slow and runs on one core, so the
  # libraries that need nothing of each other build side by side; SDL2_ttf
  # and SDL2_image wait for SDL2 and FreeType.
  share=$(( jobs / 4 > 0 ? jobs / 4 : 1 ))
  pids=()
  for name in libsdl2 box2d sqlite3 freetype; do (jobs=$share; build_one "$name") & pids+=($!); done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" -eq 0 ] || exit 1
  pids=()
  share=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))
  for name in libsdl2-ttf libsdl2-image; do (jobs=$share; build_one "$name") & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" -eq 0 ] || exit 1
fi

# --- header-only libraries, linked in from Debian's -dev packages -----------
mkdir -p "$prefix/include"
for h in nlohmann glm fmt spdlog CLI; do
  [ -e "$prefix/include/$h" ] || ln -s "/usr/include/$h" "$prefix/include/$h"
done

echo "$prefix"
