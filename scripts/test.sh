#!/usr/bin/env bash
# Sets up, builds and runs every test with g++, builds and runs them once more with clang++ 14 (no
# benchmarks), then again in an AddressSanitizer + UBSan build, then builds the browser version and plays it
# in Chromium.
#   RINGSHOT_SKIP_CLANG=1     skips the clang pass
#   RINGSHOT_SKIP_SANITIZE=1  skips the sanitizer pass
#   RINGSHOT_SKIP_BROWSER=1   skips the browser pass
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== g++"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

if [ "${RINGSHOT_SKIP_CLANG:-0}" != "1" ]; then
  echo "== clang++ 14"
  "$root/scripts/build.sh" "$root/build-clang" -DCMAKE_CXX_COMPILER=clang++-14 -DRINGSHOT_BENCH=OFF
  (cd "$root/build-clang" && ctest --output-on-failure -j "$jobs")
fi

if [ "${RINGSHOT_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== g++, AddressSanitizer + UBSan"
  "$root/scripts/build.sh" "$root/build-asan" -DRINGSHOT_SANITIZE=ON -DRINGSHOT_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd "$root/build-asan" && ctest --output-on-failure -j "$jobs")
fi

if [ "${RINGSHOT_SKIP_BROWSER:-0}" != "1" ]; then
  echo "== browser: emscripten build, played in Chromium"
  "$root/scripts/web.sh"
  "$root/tests/web/run.sh"
fi
