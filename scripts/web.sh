#!/usr/bin/env bash
# Builds the game for the browser into build-web/: the page (glooptown.html), the WebAssembly module
# and the staged data packed for it. Installs what is missing, fetches SDL2 and SDL2_mixer from
# Debian's source packages once (kept in build-web/deps; the build compiles them with the game), and
# packs the staged tree of the desktop build in build/ (built here when needed), the same data the data
# checker has passed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh web

jobs=${JOBS:-$(nproc)}
out=$root/build-web
deps=$out/deps
# emcc runs its JavaScript tools with Debian's node, whose own modules (acorn) live here.
export NODE_PATH=/usr/share/nodejs

# Source packages come through a private apt configuration in the build folder: the machine's own
# sources, as deb-src; nothing of the system's apt set-up changes.
fetch_sources() {
    local apt=$deps/apt
    rm -rf "$apt" "$deps/src" && mkdir -p "$apt/lists/partial" "$apt/cache" "$apt/sources.list.d" "$deps/src"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt/sources.list"
    else
        : > "$apt/sources.list"
    fi
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed -e 's/^deb /deb-src /' -e 's/^Types: deb$/Types: deb-src/' "$file" \
            > "$apt/sources.list.d/$(basename "$file")"
    done
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" -qq update
    (cd "$deps/src" && apt-get "${options[@]}" -qq source --download-only libsdl2 libsdl2-mixer)
    local package
    for package in libsdl2 libsdl2-mixer; do
        mkdir -p "$deps/src/$package"
        tar -xf "$deps/src/${package}_"*.orig.tar.* -C "$deps/src/$package" --strip-components=1
    done
    # RapidJSON is headers only; the system include folder would let the host's C library shadow the
    # web's, so its headers get a folder of their own.
    mkdir -p "$deps/include"
    cp -r /usr/include/rapidjson "$deps/include/"
    touch "$deps/sources.stamp"
}

if [ ! -f "$deps/sources.stamp" ]; then
    echo "== SDL2 and SDL2_mixer sources (once)"
    fetch_sources
fi

# The data: the desktop build's staged tree, art and sound drawn and the whole checked by the data
# checker. An existing desktop build keeps its own configuration.
echo "== the staged data (desktop build in build/)"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$jobs" --target glooptown_datacheck_run

echo "== the page and its module (build-web/)"
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGLOOPTOWN_SDL2_SOURCE="$deps/src/libsdl2" -DGLOOPTOWN_SDL2_MIXER_SOURCE="$deps/src/libsdl2-mixer" \
    -DGLOOPTOWN_RAPIDJSON_INCLUDE="$deps/include" -DGLOOPTOWN_DATA_STAGE="$root/build/stage" \
    > "$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
cmake --build "$out" -j"$jobs"
echo "== built $out/glooptown.html (with its .gz and .br copies); serve it with: python3 web/serve.py build-web"
