#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang++ 14, with AddressSanitizer) in build-fuzz/ and runs
# them: the save reader, the launch intent, the reminders file, every content file, and our JSON reader
# against nlohmann's.
#   scripts/fuzz.sh --brief            replays the corpus, then fuzzes each target for a few seconds (CI)
#   scripts/fuzz.sh --long [SECONDS]   fuzzes each target for SECONDS (default 600), keeping what it finds
#                                      in build-fuzz/corpus/ for the next long run
#   scripts/fuzz.sh --long 60 fuzz_save   ... only the targets named
# The corpus each target starts from is fuzz/corpus/<kind>/ (deep nesting, huge numbers, wrong types, NUL
# bytes, files a played run left) and, for a content target, the shipped file it replaces. A crash leaves
# its input in build-fuzz/crashes/ and fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:---brief}"
seconds=4
if [ "$mode" = "--long" ]; then
  seconds="${2:-600}"
  shift $(( $# >= 2 ? 2 : 1 ))
else
  shift $(( $# >= 1 ? 1 : 0 ))
fi
"$root/scripts/setup.sh"
build="$root/build-fuzz"
"$root/scripts/build.sh" "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DRINGSHOT_FUZZ=ON -DRINGSHOT_TESTS=OFF \
  -DRINGSHOT_BENCH=OFF -DRINGSHOT_SANITIZE=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
mkdir -p "$build/crashes"

# seeds TARGET DIR: copies the target's starting corpus into DIR.
seeds() {
  local target="$1" dir="$2"
  case "$target" in
    fuzz_save) cp "$root"/fuzz/corpus/save/* "$dir"/ ;;
    fuzz_intent) cp "$root"/fuzz/corpus/intent/* "$dir"/ ;;
    fuzz_reminders) cp "$root"/fuzz/corpus/reminders/* "$dir"/ ;;
    fuzz_json)
      cp "$root"/fuzz/corpus/json/* "$root"/fuzz/corpus/content/* "$dir"/
      for f in "$root"/content/*.json "$root"/content/i18n/*.json; do
        cp "$f" "$dir/shipped-$(basename "$(dirname "$f")")-$(basename "$f")"
      done
      ;;
    fuzz_content_*)
      local file="${target#fuzz_content_}"
      file="${file/i18n_/i18n/}.json"
      cp "$root"/fuzz/corpus/content/* "$dir"/
      cp "$root/content/$file" "$dir/shipped.json"
      ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz_*; do targets+=("$(basename "$t")"); done
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  corpus="$work/$target"
  if [ "$mode" = "--long" ]; then corpus="$build/corpus/$target"; fi
  mkdir -p "$corpus"
  seeds "$target" "$corpus"
  echo "== $target: ${seconds}s"
  # Replaying first: every seed must pass as it stands before anything new is tried.
  "$build/$target" -runs=0 "$corpus" >"$work/$target.replay.log" 2>&1 || {
    cat "$work/$target.replay.log"
    echo "fuzz: $target fails on its corpus" >&2
    exit 1
  }
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 "$corpus" >"$work/$target.log" 2>&1 || {
    tail -60 "$work/$target.log"
    echo "fuzz: $target found a fault; its input is in $build/crashes/" >&2
    exit 1
  }
  grep -Eo "Done [0-9]+ runs in [0-9]+ second" "$work/$target.log" | sed "s/^/   /" || true
done
echo "fuzz: ${#targets[@]} targets ran clean"
