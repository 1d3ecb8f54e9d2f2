#!/usr/bin/env bash
# Sets up, checks the sources' format, builds (warnings are errors) and runs every test: the test binary, the staged game under Xvfb, the installed game
# and its Debian package, the browser build in headless Chromium, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), and each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
# Each section's header tells how long the run has taken so far, so a slow machine's log shows where.
section() {
    printf '== %s (%d:%02d in)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}
fuzz_seconds=${FUZZ_SECONDS:-20}

section "format (the committed .clang-format)"
# Fails naming every source that clang-format would change; clang-format -i on them fixes it.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

section "build (RelWithDebInfo, warnings are errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOOPTOWN_WERROR=ON > /dev/null
cmake --build build -j"$jobs"
section "tests"
ctest --test-dir build --output-on-failure -j"$jobs"
section "the staged game under a virtual display"
bash tests/xvfb/GameWindowCheck.sh build/stage build/xvfb-check
bash tests/xvfb/LevelShotCheck.sh build/stage build/glooptown_levelshot build/levelshot-check
section "the menus and a level with the keyboard alone"
bash tests/xvfb/KeyboardMenusCheck.sh build/stage build/xvfb-keys
section "the pointer, the credits' Escape and the pause menu's Restart"
bash tests/xvfb/PointerCreditsRestartCheck.sh build/stage build/xvfb-pointer
section "the window resized, maximised and fullscreen at 5:4: the picture letterboxed, the mouse through it"
bash tests/xvfb/ResizeLetterboxCheck.sh build/stage build/xvfb-resize
section "the level editor and live reload, with the mouse and keys under a window manager"
bash tests/xvfb/LevelEditorCheck.sh build/stage build/glooptown_datacheck build/xvfb-editor
bash tests/xvfb/LiveReloadCheck.sh build/stage build/xvfb-reload
section "the time bar on one core of the software renderer"
bash tests/xvfb/SlowMachineClockCheck.sh build/stage build/xvfb-clock
section "tampered data, and the data taken away mid-game"
bash tests/xvfb/HostileDataCheck.sh build/stage build/xvfb-hostile
section "the installed game and its Debian package"
bash tests/install/InstallCheck.sh build build/install-check
section "the browser build in headless Chromium"
bash tests/web/WebPageCheck.sh

section "build (clang, ASan + UBSan, fuzz targets)"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLOOPTOWN_SANITIZE=ON -DGLOOPTOWN_FUZZ=ON -DGLOOPTOWN_GAME=OFF -DGLOOPTOWN_BENCHMARKS=OFF \
    -DGLOOPTOWN_WERROR=ON > /dev/null
cmake --build build-asan -j"$jobs"
section "tests under sanitizers"
# RapidJSON's own stack does arithmetic on a null pointer; that report alone is suppressed.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/ubsan.supp
# Mesa's software renderer draws the offscreen GL tests on worker threads that may still be winding
# down when LeakSanitizer stops the world at exit, which can crash its tracer; drawing on the test's
# own thread keeps the leak check and the pictures the same.
export LP_NUM_THREADS=0
# Every level's timeline from twenty seeds plays the same code as its one-seed replay, which does run
# here; under the sanitizers the twenty would take a quarter of an hour on two cores, so they run in
# the plain build only. So does the asset generator's twice-over determinism run (a minute under the
# sanitizers): the build itself has just run the same generator under them.
ctest --test-dir build-asan --output-on-failure -j"$jobs" \
    -E 'WhereverTheCreaturesWandered|AssetGenerator.TwoRunsWriteEveryCatalogueFileWithIdenticalBytes'


section "fuzz targets (${fuzz_seconds}s each, ${jobs} at a time)"
artifacts=$PWD/build-asan/fuzz-artifacts
mkdir -p "$artifacts"
# One target's run: its corpus copied to a folder of its own, its log and any crashing input kept.
fuzz_one() {
    local fuzzer=$1 name work log
    name=$(basename "$fuzzer")
    work=$(mktemp -d)
    cp -r "tests/fuzz/corpus/$name"/. "$work"/ 2>/dev/null || true
    log=$artifacts/$name.log
    if "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$name-" "$work" > "$log" 2>&1; then
        echo "-- $name: $(grep -E '^Done' "$log" || true)"
        rm -rf "$work"
    else
        echo "-- $name FAILED (input kept in $artifacts):"
        tail -n 60 "$log"
        rm -rf "$work"
        return 1
    fi
}
export -f fuzz_one
export fuzz_seconds artifacts
find build-asan/tests/fuzz -maxdepth 1 -type f -executable -name '*Fuzz' | sort |
    xargs -r -P "$jobs" -I{} bash -c 'fuzz_one "$1"' _ {}
section "all tests passed"
