#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (e.g. --headless --frames 600).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DRINGSHOT_TESTS=OFF -DRINGSHOT_BENCH=OFF -DRINGSHOT_SANITIZE=OFF -DRINGSHOT_FUZZ=OFF
cd "$root"
exec "$root/build/ringshot" "$@"
