#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screenshots/ with `ringshot --screenshot`:
# home, playing, settings, game-lost and level-completed, at the 1080 x 1920 design size.
#   scripts/screenshots.sh [PROGRAM]     (default: build/ringshot, built first when missing)
# Every picture comes from a seeded headless run of the real game, so the same build gives the same pictures.
# The frame of each picture is found by running the game and reading the state its --summary reports, so a
# change in pacing moves the frame rather than giving a picture of the wrong screen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/ringshot}"
if [ ! -x "$program" ]; then
    "$root/scripts/build.sh" "$root/build" -DRINGSHOT_TESTS=OFF -DRINGSHOT_BENCH=OFF -DRINGSHOT_SANITIZE=OFF -DRINGSHOT_FUZZ=OFF
    program="$root/build/ringshot"
fi
out="$root/docs/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# state_at DATA_DIR FRAMES ARGS...: the state the game is in after FRAMES frames, in a fresh copy of DATA_DIR.
state_at() {
    local dir="$1" frames="$2"
    shift 2
    rm -rf "$work/probe" && cp -r "$dir" "$work/probe"
    "$program" --headless --frames "$frames" --data-dir "$work/probe" --summary "$@" 2>/dev/null |
        grep -o '"state":"[A-Z_]*"' | cut -d'"' -f4
}

# shot NAME DATA_DIR FRAME STATE ARGS...: the picture of FRAME, which must show STATE.
shot() {
    local name="$1" dir="$2" frame="$3" want="$4"
    shift 4
    rm -rf "$work/run" && cp -r "$dir" "$work/run"
    local got
    got="$("$program" --headless --frames "$((frame + 1))" --data-dir "$work/run" --summary \
        --screenshot "$out/$name.png" --at-frame "$frame" "$@" 2>/dev/null | grep -o '"state":"[A-Z_]*"' | cut -d'"' -f4)"
    if [ "$got" != "$want" ]; then
        echo "screenshots: $name.png shows $got, not $want" >&2
        exit 1
    fi
    echo "docs/screenshots/$name.png  (frame $frame, $want)"
}

# find_state DATA_DIR STATE ARGS...: the first frame (in steps of 10) at which the game is in STATE.
find_state() {
    local dir="$1" want="$2"
    shift 2
    local frame
    for ((frame = 10; frame <= 12000; frame += 10)); do
        if [ "$(state_at "$dir" "$frame" "$@")" = "$want" ]; then
            echo "$frame"
            return 0
        fi
    done
    echo "screenshots: the game never reached $want" >&2
    return 1
}

# settle DATA_DIR FRAME STATE ARGS...: a frame a little after FRAME, once the screen's entrance is over, if
# the game is still in STATE then (the built-in player may press on sooner).
settle() {
    local dir="$1" frame="$2" want="$3"
    shift 3
    local later
    for later in 30 20 10 0; do
        if [ "$(state_at "$dir" "$((frame + later + 1))" "$@")" = "$want" ]; then
            echo "$((frame + later))"
            return 0
        fi
    done
    echo "$frame"
}

fresh="$work/fresh"
mkdir -p "$fresh"

# A player who has answered the consent request and won a level comes back to the home screen.
returning="$work/returning"
mkdir -p "$returning"
"$program" --headless --frames 3000 --seed 1 --autoplay=1 --data-dir "$returning" >/dev/null 2>&1
shot home "$returning" 90 HOME_STATE --seed 1
shot settings "$returning" 90 SETTINGS_STATE --seed 1 --open settings

shot playing "$fresh" 420 PLAYING_STATE --seed 1 --autoplay=1

lost="$(find_state "$fresh" GAME_LOST_STATE --seed 1 --autoplay=0)"
shot game-lost "$fresh" "$(settle "$fresh" "$lost" GAME_LOST_STATE --seed 1 --autoplay=0)" GAME_LOST_STATE \
    --seed 1 --autoplay=0

won="$(find_state "$fresh" LEVEL_COMPLETED_STATE --seed 1 --autoplay=1)"
shot level-completed "$fresh" "$(settle "$fresh" "$won" LEVEL_COMPLETED_STATE --seed 1 --autoplay=1)" \
    LEVEL_COMPLETED_STATE --seed 1 --autoplay=1
