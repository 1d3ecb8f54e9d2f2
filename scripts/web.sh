#!/usr/bin/env bash
# Builds the game for the browser into build-web/: the page (glooptown.html), the WebAssembly module
# and the staged data packed for it. Installs what is missing, builds SDL2 and SDL2_mixer for the web
# once from Debian's source packages (kept in build-web/deps), and packs the staged tree of the desktop
# build in build/ (built here when needed), the same data the data checker has passed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh web

jobs=${JOBS:-$(nproc)}
out=$root/build-web
deps=$out/deps
prefix=$deps/prefix
# emcc runs its JavaScript tools with Debian's node, whose own modules (acorn) live here.
export NODE_PATH=/usr/share/nodejs

# Source packages come through a private apt configuration in the build folder: the machine's own
# sources, as deb-src, and nothing of the system's apt set-up is changed.
fetch_sources() {
    local apt=$deps/apt
    rm -rf "$apt" && mkdir -p "$apt/lists/partial" "$apt/cache" "$apt/sources.list.d" "$deps/src"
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
}

# Unpacks the upstream tarball of a source package once; prints the source folder.
unpack() {
    local package=$1 tarball folder
    tarball=$(ls "$deps/src/${package}_"*.orig.tar.* | head -n 1)
    folder=$deps/src/$(tar -tf "$tarball" | head -n 1 | cut -d/ -f1)
    [ -d "$folder" ] || tar -xf "$tarball" -C "$deps/src"
    echo "$folder"
}

# Static libraries for a single-threaded page: only the subsystems the game uses.
build_sdl() {
    local source
    source=$(unpack libsdl2)
    emcmake cmake -S "$source" -B "$deps/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
        -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF -DSDL_DISKAUDIO=OFF \
        -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON \
        -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF > "$deps/sdl2-configure.log" 2>&1
    cmake --build "$deps/build/sdl2" -j"$jobs" --target install > "$deps/sdl2-build.log"

    source=$(unpack libsdl2-mixer)
    emcmake cmake -S "$source" -B "$deps/build/mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF \
        -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON > "$deps/mixer-configure.log" 2>&1
    cmake --build "$deps/build/mixer" -j"$jobs" --target install > "$deps/mixer-build.log"
}

# RapidJSON is headers only; adding the system include folder would let the host's headers shadow
# the web's, so its headers go to the prefix beside SDL's.
stage_rapidjson() {
    mkdir -p "$prefix/include"
    rm -rf "$prefix/include/rapidjson"
    cp -r /usr/include/rapidjson "$prefix/include/rapidjson"
}

if [ ! -f "$deps/libraries.stamp" ]; then
    echo "== SDL2 and SDL2_mixer for the web (once)"
    fetch_sources
    build_sdl
    stage_rapidjson
    touch "$deps/libraries.stamp"
fi

# The data: the desktop build's staged tree, art and sound drawn and the whole checked by the data
# checker. An existing desktop build keeps its own configuration.
echo "== the staged data (desktop build in build/)"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$jobs" --target glooptown_datacheck_run

echo "== the page and its module (build-web/)"
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOOPTOWN_WEB_PREFIX="$prefix" \
    -DGLOOPTOWN_DATA_STAGE="$root/build/stage" > "$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
cmake --build "$out" -j"$jobs"
echo "== built $out/glooptown.html; serve it with: cd build-web && python3 -m http.server"
