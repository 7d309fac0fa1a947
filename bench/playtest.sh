#!/usr/bin/env bash
# Plays ten minutes of the game headless with the built-in player over several seeds and skills and prints one
# line of figures per run, to see how the content paces: how often the player throws, how many lives it loses
# and how far it gets.
#   bench/playtest.sh [BUILD_DIR] [SKILLS] [SEEDS] [FRAMES]
#   bench/playtest.sh build "1 0.5 0" "1 2 3 4 5 6 7 8" 36000
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
skills="${2:-1 0.5 0}"
seeds="${3:-1 2 3 4 5 6 7 8}"
frames="${4:-36000}"
game="$build/ringshot"
[ -x "$game" ] || { echo "no $game; build the ringshot target first" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RINGSHOT_CONTENT_DIR="${RINGSHOT_CONTENT_DIR:-$root/content}"

printf '%-6s %-5s %7s %7s %7s %7s %7s %7s\n' skill seed throws s/throw misses lives levels waves
for skill in $skills; do
  for seed in $seeds; do
    data="$(mktemp -d)"
    line="$("$game" --headless --autoplay="$skill" --frames "$frames" --seed "$seed" --summary --data-dir "$data" \
            2>/dev/null | grep -o '{"frames".*}' || true)"
    rm -rf "$data"
    python3 -c '
import json, sys
skill, seed, line = sys.argv[1], sys.argv[2], sys.argv[3]
if not line:
    print(f"{skill:<6} {seed:<5} no summary"); sys.exit()
r = json.loads(line)
per = r["seconds"] / r["throws"] if r["throws"] else float("inf")
print("%-6s %-5s %7d %7.1f %7d %7d %7d %7d" % (skill, seed, r["throws"], per, r["misses"], r["lives_lost"],
                                              r["levels_completed"], r["waves_completed"]))
' "$skill" "$seed" "$line"
  done
done
