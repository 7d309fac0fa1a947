#!/usr/bin/env bash
# Records the runs kept in tests/replays/ again, with the program of a build folder:
#   scripts/record-replays.sh [BUILD_DIR]
# Needed whenever the game plays differently on purpose (content retuned, rules changed): the replays in
# the tests then no longer match, and say at which frame and in which figures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build}/ringshot"
out="$root/tests/replays"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
record() {
  local name="$1"
  shift
  local data
  data="$(mktemp -d)"
  "$program" --headless --data-dir "$data" --record "$out/$name.jsonl" "$@" >/dev/null 2>&1
  rm -rf "$data"
  echo "recorded $name: $("$program" --replay "$out/$name.jsonl")"
}
# A first start: the consent window answered, level 1 won by the skilled player, level 2 begun.
record first-start-wins-a-level --autoplay=1 --seed 5 --frames 3000
# A player of middling skill wins levels, buys a power-up with a rewarded ad, loses every life and
# continues after the ad.
record buys-a-power-up-loses-and-continues --autoplay=0.8 --seed 17 --frames 9000
# A tester's session through the automation protocol: home, play, settings, back, and giving up.
record settings-and-give-up --automation --seed 3 <"$out/settings-and-give-up.commands"
