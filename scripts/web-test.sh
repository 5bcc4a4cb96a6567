#!/usr/bin/env bash
# The browser check: builds the browser build (./web --build), serves it on a
# free port of 127.0.0.1, and drives it in headless Chromium as a phone
# (webpage/tests/browser.cjs). Any other mode of browser.cjs can be given:
#   scripts/web-test.sh                  the check
#   scripts/web-test.sh figures 1800     page load and bot frame figures
#   scripts/web-test.sh shots docs       the README's pictures of the page
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-check}"; shift || true
"$root/web" --build
modules="$("$root/scripts/web-test-deps.sh" | tail -n1)"
log="$(mktemp)"
python3 "$root/scripts/web-serve.py" "$root/build-web" --port 0 --quiet >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do [ -s "$log" ] && break; sleep 0.1; done
url="$(head -n1 "$log")"
echo "web-test: the page at $url"
NODE_PATH="$modules" node "$root/webpage/tests/browser.cjs" "$mode" "$url" "$@"
