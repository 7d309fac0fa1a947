#!/usr/bin/env bash
# Sets up, builds and runs every test with g++, builds and runs them once more with clang++ 14 (no
# benchmarks), then again in an AddressSanitizer + UBSan build, then replays the fuzz corpus and fuzzes each
# target for a few seconds (scripts/fuzz.sh --brief), then builds the browser version and plays it in
# Chromium.
#   RINGSHOT_SKIP_CLANG=1     skips the clang pass
#   RINGSHOT_SKIP_SANITIZE=1  skips the sanitizer pass
#   RINGSHOT_SKIP_FUZZ=1      skips the fuzz targets
#   RINGSHOT_SKIP_BROWSER=1   skips the browser pass
# Each pass has a build folder of its own and names every option it relies on, so a folder configured by
# another script (play.sh builds the same folder without tests) is never reused as it stands. A pass that
# finds no test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_tests() {
  (cd "$1" && ctest --output-on-failure --no-tests=error -j "$jobs")
}

echo "== g++"
"$root/scripts/build.sh" "$root/build" -DRINGSHOT_TESTS=ON -DRINGSHOT_BENCH=ON -DRINGSHOT_FUZZ=OFF \
  -DRINGSHOT_SANITIZE=OFF
run_tests "$root/build"

if [ "${RINGSHOT_SKIP_CLANG:-0}" != "1" ]; then
  echo "== clang++ 14"
  "$root/scripts/build.sh" "$root/build-clang" -DCMAKE_CXX_COMPILER=clang++-14 -DRINGSHOT_TESTS=ON \
    -DRINGSHOT_BENCH=OFF -DRINGSHOT_SANITIZE=OFF -DRINGSHOT_FUZZ=OFF
  run_tests "$root/build-clang"
fi

if [ "${RINGSHOT_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== g++, AddressSanitizer + UBSan"
  "$root/scripts/build.sh" "$root/build-asan" -DRINGSHOT_TESTS=ON -DRINGSHOT_BENCH=OFF \
    -DRINGSHOT_SANITIZE=ON -DRINGSHOT_FUZZ=OFF
  (
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_tests "$root/build-asan"
  )
fi

if [ "${RINGSHOT_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzz targets (clang++ 14, libFuzzer)"
  "$root/scripts/fuzz.sh" --brief
fi

if [ "${RINGSHOT_SKIP_BROWSER:-0}" != "1" ]; then
  echo "== browser: emscripten build, played in Chromium"
  "$root/scripts/web.sh"
  "$root/tests/web/run.sh"
fi
