#!/usr/bin/env bash
# Runs the browser test against build-web/ (scripts/web.sh makes it): installs Debian's chromium when it
# is missing and playwright-core from npm (no browser download of its own), then plays the page.
#   tests/web/run.sh [--bench]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${RINGSHOT_CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: chromium"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends chromium
fi
if [ ! -f "$here/node_modules/playwright-core/package.json" ] ||
   ! grep -q "\"version\": \"$(sed -n 's/.*"playwright-core": "\(.*\)".*/\1/p' "$here/package.json")\"" \
     "$here/node_modules/playwright-core/package.json"; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/browser-test.mjs" "$@"
