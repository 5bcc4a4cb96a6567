#!/usr/bin/env bash
# Installs what the browser check needs, only what is missing: Debian's
# Chromium, and playwright-core from npm (into the web cache, not the source
# tree). Prints the node_modules folder to put on NODE_PATH.
set -euo pipefail
cache="${QUIMBLY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quimbly/web}"
npm_dir="$cache/npm"
missing=()
for pkg in chromium nodejs npm; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# A node from another source may bring its own npm.
if [[ " ${missing[*]} " == *" npm "* ]] && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/npm}")
fi
if [[ " ${missing[*]} " == *" nodejs "* ]] && command -v node >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs}")
fi
read -r -a missing <<<"${missing[*]:-}"
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-test-deps: installing ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q >&2
  "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi
if [ ! -f "$npm_dir/node_modules/playwright-core/package.json" ]; then
  echo "web-test-deps: installing playwright-core" >&2
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --no-save playwright-core >&2
fi
echo "$npm_dir/node_modules"
