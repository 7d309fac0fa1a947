#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Uses sudo when not root.
set -euo pipefail
packages=(cmake g++ clang-14 make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev
  nlohmann-json3-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev xdg-utils libclang-rt-14-dev
  dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
