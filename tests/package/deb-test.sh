#!/usr/bin/env bash
# deb-test.sh BUILD_DIR: makes the .deb with cpack, unpacks it into a scratch root and plays the game from
# there (headless, its content found beside the unpacked program), checks the desktop entry and the icons,
# and has dpkg install it into a scratch root against this machine's package database (it must accept the
# package with the dependencies installed, and refuse it when one is missing).
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "deb-test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(ls "$work"/out/ringshot_*.deb)"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libbox2d2 fonts-dejavu-core libstdc++6; do
  grep -q "$need" <<<"$depends" || fail "Depends does not name $need"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/ringshot" ] || fail "no usr/bin/ringshot"
[ -f "$root/usr/share/ringshot/content/settings.json" ] || fail "no content in usr/share/ringshot/content"
entry="$root/usr/share/applications/ringshot.desktop"
for line in 'Type=Application' 'Exec=ringshot' 'Icon=ringshot' 'Categories=Game;ArcadeGame;'; do
  grep -qx "$line" "$entry" || fail "ringshot.desktop lacks $line"
done
for n in 16 24 32 48 64 128 256 512; do
  png="$root/usr/share/icons/hicolor/${n}x${n}/apps/ringshot.png"
  [ -f "$png" ] || fail "no ${n}x${n} icon"
  # The PNG header's width and height (big-endian words at bytes 16 and 20) match the folder's size.
  size="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
done

# The unpacked game plays the same run as the build's own program.
# The frame_us_* figures are wall times, different in every run; the rest of the summary is the game's.
run() { env -u RINGSHOT_CONTENT_DIR SDL_AUDIODRIVER=dummy "$1" --headless --autoplay=1 --seed 3 --frames 1200 \
  --summary --data-dir "$(mktemp -d "$work/data.XXXX")" 2>/dev/null | sed -E 's/,"frame_us_[a-z0-9]+":[0-9.]+//g'; }
unpacked="$(run "$root/usr/bin/ringshot")"
built="$(run "$build/ringshot")"
echo "unpacked: $unpacked"
grep -q '"frames":1200' <<<"$unpacked" || fail "the unpacked game did not run its frames"
[ "$unpacked" = "$built" ] || fail "the unpacked game played differently from the build's: $built"

# dpkg -i into a scratch root, with a copy of this machine's package database.
install_into() {  # install_into NAME STATUS_FILE: dpkg's exit status
  local admin="$work/$1/admin"
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$work/$1/root"
  cp "$2" "$admin/status"
  : >"$admin/available"
  dpkg --admindir="$admin" --instdir="$work/$1/root" --log=/dev/null --force-not-root --force-bad-path \
    -i "$deb" >"$work/$1.log" 2>&1
}
install_into accepted /var/lib/dpkg/status || { tail -5 "$work/accepted.log"; fail "dpkg -i refused the package"; }
[ -x "$work/accepted/root/usr/bin/ringshot" ] || fail "dpkg -i installed no usr/bin/ringshot"
dpkg --admindir="$work/accepted/admin" -s ringshot 2>/dev/null | grep -qx 'Status: install ok installed' ||
  fail "dpkg does not list ringshot as installed"
# Without SDL2's package in the database the same install must stop on the dependency.
awk -v RS= -v ORS='\n\n' '!/^Package: libsdl2-2\.0-0\n/' /var/lib/dpkg/status >"$work/no-sdl.status"
if install_into refused "$work/no-sdl.status"; then fail "dpkg -i accepted the package without libsdl2-2.0-0"; fi
grep -q "depends on libsdl2-2.0-0" "$work/refused.log" || { tail -5 "$work/refused.log"; fail "dpkg stopped for another reason"; }
echo "deb-test: the package unpacks, plays and installs"
