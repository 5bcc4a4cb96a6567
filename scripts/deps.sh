#!/usr/bin/env bash
# Installs the Debian packages the build and the game need, only those missing.
# Sourced or run by ./play and ./test. Safe to call every time: it is quick
# when everything is there. With --fuzz it also installs what the fuzz
# targets need (clang and its libFuzzer runtime).
set -euo pipefail

QUIMBLY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libpng-dev zlib1g-dev
  libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  dpkg-dev file
)
for option in "$@"; do
  case "$option" in
    --fuzz) QUIMBLY_PACKAGES+=(clang libclang-rt-14-dev) ;;
    *) echo "deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${QUIMBLY_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "quimbly: installing ${#missing[@]} missing Debian packages (once): ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "error: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# apt's own progress goes to stderr with our messages.
"${SUDO[@]}" apt-get update -q >&2
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
echo "quimbly: packages installed" >&2
