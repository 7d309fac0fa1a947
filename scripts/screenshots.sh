#!/usr/bin/env bash
# Regenerates the pictures in docs/ with `ringshot --screenshot`:
#  - the README's: home, playing, settings, game-lost and level-completed, in English, at 540 x 960;
#  - the screenshot sheet docs/screenshot-sheet.md: every screen, every popup and both kinds of full-screen
#    ad in every shipped language (docs/screenshots/<language>/), at 360 x 640.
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

# shot FILE DATA_DIR FRAME STATE ARGS...: the picture of FRAME (docs/FILE), which must show STATE.
shot() {
    local file="$1" dir="$2" frame="$3" want="$4"
    shift 4
    rm -rf "$work/run" && cp -r "$dir" "$work/run"
    mkdir -p "$(dirname "$root/docs/$file")"
    local got
    got="$("$program" --headless --frames "$((frame + 1))" --data-dir "$work/run" --summary \
        --screenshot "$root/docs/$file" --at-frame "$frame" "$@" 2>/dev/null | grep -o '"state":"[A-Z_]*"' | cut -d'"' -f4)"
    if [ "$got" != "$want" ]; then
        echo "screenshots: docs/$file shows $got, not $want" >&2
        exit 1
    fi
    echo "docs/$file  (frame $frame, $want)"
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

# The frames of the end screens; the language changes no pacing, so they are found once.
lost="$(find_state "$fresh" GAME_LOST_STATE --seed 1 --autoplay=0)"
lost="$(settle "$fresh" "$lost" GAME_LOST_STATE --seed 1 --autoplay=0)"
won="$(find_state "$fresh" LEVEL_COMPLETED_STATE --seed 1 --autoplay=1)"
won="$(settle "$fresh" "$won" LEVEL_COMPLETED_STATE --seed 1 --autoplay=1)"

# The README's pictures, in English.
export LANGUAGE=en
shot screenshots/home.png "$returning" 90 HOME_STATE --seed 1
shot screenshots/settings.png "$returning" 90 SETTINGS_STATE --seed 1 --open settings
shot screenshots/playing.png "$fresh" 420 PLAYING_STATE --seed 1 --autoplay=1
shot screenshots/game-lost.png "$fresh" "$lost" GAME_LOST_STATE --seed 1 --autoplay=0
shot screenshots/level-completed.png "$fresh" "$won" LEVEL_COMPLETED_STATE --seed 1 --autoplay=1

# The sheet: every screen, popup and ad in every language the game ships.
languages=(en es pt)
popups=($(grep -o '"id": "[A-Z_]*"' "$root/content/popups.json" | cut -d'"' -f4 | grep -v '^PERMISSION$'))
views=(home consent settings playing game-lost level-completed ad-interstitial ad-rewarded)
for id in "${popups[@]}"; do views+=("popup-$id"); done
small=(--window 360x640)
for language in "${languages[@]}"; do
    export LANGUAGE="$language"
    d="screenshots/$language"
    shot "$d/home.png" "$returning" 90 HOME_STATE --seed 1 "${small[@]}"
    # The first start asks for consent over home.
    shot "$d/consent.png" "$fresh" 60 HOME_STATE --seed 1 "${small[@]}"
    shot "$d/settings.png" "$returning" 90 SETTINGS_STATE --seed 1 --open settings "${small[@]}"
    shot "$d/playing.png" "$fresh" 420 PLAYING_STATE --seed 1 --autoplay=1 "${small[@]}"
    shot "$d/game-lost.png" "$fresh" "$lost" GAME_LOST_STATE --seed 1 --autoplay=0 "${small[@]}"
    shot "$d/level-completed.png" "$fresh" "$won" LEVEL_COMPLETED_STATE --seed 1 --autoplay=1 "${small[@]}"
    # The ads come up once the network has them ready; by frame 300 the close control shows.
    shot "$d/ad-interstitial.png" "$returning" 300 HOME_STATE --seed 1 --open ad:DefaultAds "${small[@]}"
    shot "$d/ad-rewarded.png" "$returning" 300 HOME_STATE --seed 1 --open ad:KeepPlaying "${small[@]}"
    for id in "${popups[@]}"; do
        shot "$d/popup-$id.png" "$returning" 60 HOME_STATE --seed 1 --open "popup:$id" "${small[@]}"
    done
done

# The sheet's page: one row per view, one column per language.
sheet="$root/docs/screenshot-sheet.md"
{
    echo "# Screenshot sheet"
    echo
    echo "Every screen, popup and full-screen ad of the game in each language it ships, from seeded headless"
    echo "runs of the real game. \`./scripts/screenshots.sh\` makes this page and its pictures again."
    echo
    printf '| |'
    for language in "${languages[@]}"; do printf ' %s |' "$language"; done
    echo
    printf '|---|'
    for language in "${languages[@]}"; do printf -- '---|'; done
    echo
    for view in "${views[@]}"; do
        printf '| %s |' "$view"
        for language in "${languages[@]}"; do
            printf ' <img src="screenshots/%s/%s.png" width="180" alt="%s, %s"> |' "$language" "$view" "$view" "$language"
        done
        echo
    done
} >"$sheet"
echo "docs/screenshot-sheet.md"
