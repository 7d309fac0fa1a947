#!/usr/bin/env bash
# clean-debian.sh BUILD_DIR: the .deb on a clean Debian 12: debootstraps a minimal bookworm into a scratch
# folder, installs the package there with apt (which brings its dependencies from Debian) and plays it
# headless. Needs root (chroot) and Debian's archive; not part of ./scripts/test.sh.
set -euo pipefail
build="$(cd "$1" && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "clean-debian: needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
work="$(mktemp -d)"
trap 'umount "$work/root/proc" 2>/dev/null || true; rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
debootstrap --variant=minbase bookworm "$work/root" "${mirror:-http://deb.debian.org/debian}" >"$work/debootstrap.log"
cp "$work"/out/ringshot_*.deb "$work/root/tmp/ringshot.deb"
cp /etc/resolv.conf "$work/root/etc/resolv.conf"
mount --bind /proc "$work/root/proc"
chroot "$work/root" /bin/sh -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends /tmp/ringshot.deb >/tmp/install.log 2>&1 || { tail /tmp/install.log; exit 1; }
  dpkg -s ringshot | grep -x "Status: install ok installed"
  SDL_AUDIODRIVER=dummy ringshot --headless --autoplay=1 --seed 1 --frames 600 --summary --data-dir "$(mktemp -d)" 2>/dev/null'
echo "clean-debian: installed with its dependencies and played on a clean Debian 12"
