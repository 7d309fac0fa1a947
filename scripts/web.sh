#!/usr/bin/env bash
# Builds the browser version of the game into build-web/ (ringshot.html, .js, .wasm and the packed .data)
# with Debian's emscripten, and its libraries from Debian's own source packages:
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8080/ringshot.html (PORT=N to change)
# Nothing is fetched at build time but through apt: SDL2, SDL2_image, FreeType, SDL2_ttf and Box2D come from
# `apt-get source` (a deb-src entry is added when the machine has none), nlohmann-json from its -dev package.
# The libraries are built once into build-web/deps/prefix-KEY, KEY naming the source versions and the
# compiler, so a later run (or a changed game) only builds the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${RINGSHOT_WEB_BUILD:-$root/build-web}"
serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    *) echo "web.sh: unknown argument $arg (only --serve)" >&2; exit 2 ;;
  esac
done
jobs="$(nproc 2>/dev/null || echo 2)"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# --- the tools ------------------------------------------------------------------------------------------
"$root/scripts/setup.sh"
need=()
for p in emscripten dpkg-dev ninja-build nodejs python3 nlohmann-json3-dev fonts-dejavu-core; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi
# Debian's emcc needs node's acorn from Debian's own module folder when it optimises.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten ships its library cache prebuilt in /usr/share; whoever cannot write there works on a
# copy (a missing library variant is then built into the copy instead of failing).
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$out/em-cache"
  [ -d "$EM_CACHE" ] || { mkdir -p "$out"; cp -r /usr/share/emscripten/cache "$EM_CACHE"; }
fi

# --- the libraries, from Debian's source packages ---------------------------------------------------------
# name of the source package, and the -dev package whose version it carries
sources=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev freetype:libfreetype-dev
  libsdl2-ttf:libsdl2-ttf-dev box2d:libbox2d-dev)
# The source version of a -dev package (a binary-only rebuild's "+bN" is not part of it).
version_of() { apt-cache policy "$1" | awk '/Candidate:/{print $2}' | sed 's/+b[0-9]*$//'; }
key="emcc-$(emcc -dumpversion)"
for s in "${sources[@]}"; do key+=" ${s%%:*}-$(version_of "${s#*:}")"; done
key+=" json-$(version_of nlohmann-json3-dev)"
# The recipe below is part of the key too: changing an option rebuilds the prefix.
recipe="$(sed -n '/^# --- recipe begin/,/^# --- recipe end/p' "$0" | sha256sum | cut -c1-12)"
prefix="$out/deps/prefix-$(printf '%s %s' "$key" "$recipe" | sha256sum | cut -c1-16)"

enable_deb_src() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return 0; fi
  echo "Adding a deb-src entry beside the machine's Debian sources"
  local list=/etc/apt/sources.list.d/ringshot-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${list%.sources}.list" >/dev/null
  fi
  $sudo apt-get update -q
}

# --- recipe begin
build_prefix() {
  local src="$out/deps/src" bld="$out/deps/build" stage="$prefix.partial"
  rm -rf "$src" "$bld" "$stage"
  mkdir -p "$src" "$bld" "$stage/include"
  enable_deb_src
  for s in "${sources[@]}"; do
    (cd "$src" && apt-get source -q --only-source "${s%%:*}=$(version_of "${s#*:}")" >/dev/null)
  done
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$stage"
    -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_INSTALL_LIBDIR=lib)
  one() {  # one NAME-GLOB OPTIONS...: configure, build and install one unpacked source into the prefix
    local dir name="$1"
    shift
    dir="$(find "$src" -maxdepth 1 -type d -name "$name" | head -1)"
    [ -n "$dir" ] || { echo "web.sh: no unpacked source for $name" >&2; exit 1; }
    echo "  building $(basename "$dir")"
    emcmake cmake -S "$dir" -B "$bld/$name" "${common[@]}" "$@" >"$bld/$name.log" 2>&1 ||
      { tail -30 "$bld/$name.log" >&2; exit 1; }
    cmake --build "$bld/$name" -j "$jobs" >>"$bld/$name.log" 2>&1 || { tail -30 "$bld/$name.log" >&2; exit 1; }
    cmake --install "$bld/$name" >>"$bld/$name.log" 2>&1 || { tail -30 "$bld/$name.log" >&2; exit 1; }
  }
  one 'libsdl2-2*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  one 'freetype-2*' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  one 'libsdl2-ttf-2*' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  one 'libsdl2-image-2*' -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  one 'box2d-2*' -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # header-only: the -dev package's headers and CMake files, pointed at the prefix
  cp -r /usr/include/nlohmann "$stage/include/"
  mkdir -p "$stage/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$stage/share/cmake/"
  printf '%s\n' "$key" >"$stage/KEY"
  rm -rf "$src" "$bld"
  mv "$stage" "$prefix"
}
# --- recipe end

if [ -f "$prefix/KEY" ]; then
  echo "Web libraries: cached in ${prefix#"$root"/}"
else
  echo "Web libraries: building ($key) into ${prefix#"$root"/}"
  start=$SECONDS
  build_prefix
  echo "Web libraries: built in $((SECONDS - start)) s"
  # Only the prefix in use is kept.
  find "$out/deps" -maxdepth 1 -name 'prefix-*' ! -path "$prefix" -exec rm -rf {} +
fi

# --- the game ---------------------------------------------------------------------------------------------
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRINGSHOT_TESTS=OFF -DRINGSHOT_BENCH=OFF \
  -DRINGSHOT_WEB_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$out" -j "$jobs"
echo "Built: $out/ringshot.html"

if [ "$serve" = 1 ]; then
  port="${PORT:-8080}"
  echo "Serving http://127.0.0.1:$port/ringshot.html (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
