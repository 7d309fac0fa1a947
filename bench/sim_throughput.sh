#!/usr/bin/env bash
# How fast the balance simulator plays: game seconds per wall second over a fixed study (every level of
# 1-30, both skills of the committed curve), on all cores, beside its floor, the same build's plain headless
# run of the built-in player on one core (what a frame costs without the simulator's processes, scene
# builds and bookkeeping).
#   bench/sim_throughput.sh [BUILD_DIR] [JOBS] [RUNS]
#   bench/sim_throughput.sh build 15 24
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
jobs="${2:-$(nproc)}"
runs="${3:-24}"
game="$build/ringshot"
[ -x "$game" ] || { echo "no $game; build the ringshot target first" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RINGSHOT_CONTENT_DIR="${RINGSHOT_CONTENT_DIR:-$root/content}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Wall and CPU seconds (the process and everything it waited for) of a command, as "wall user system".
measure() { /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }; cat "$work/time"; }

study=(sim --levels 1-30 --runs "$runs" --skill 0.8,1 --seed 1 --jobs "$jobs" --csv "$work/study.csv")
sim_time="$(measure "$game" "${study[@]}")"
floor_frames=36000
floor_time="$(measure "$game" --headless --autoplay=0.8 --seed 1 --frames "$floor_frames" --data-dir "$work/data")"

python3 - "$work/study.csv" "$sim_time" "$floor_time" "$floor_frames" "$jobs" "$runs" <<'EOF'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
wall, user, system = map(float, sys.argv[2].split())
fwall, fuser, fsystem = map(float, sys.argv[3].split())
frames, jobs, runs = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
attempts = sum(int(r["attempts"]) for r in rows)
game = sum(int(r["sum_frames"]) for r in rows) / 60.0
cpu = user + system
floor = frames / 60.0 / (fuser + fsystem)
print(f"study: levels 1-30, skills 0.8 and 1, {runs} runs each: {attempts} attempts, {game:,.0f} game seconds")
print(f"sim, {jobs} jobs: {wall:.1f} s wall, {cpu:.1f} s cpu")
print(f"  {game / wall:,.0f}x real time in all (game seconds per wall second)")
print(f"  {game / cpu:,.0f}x per cpu second")
print(f"floor, one plain headless run (--autoplay=0.8, {frames} frames): {floor:,.0f}x per cpu second")
print(f"  the simulator's own share of its cpu: {max(0.0, 1 - (game / cpu) / floor) * 100:.0f} %")
EOF
