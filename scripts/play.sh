#!/usr/bin/env bash
# Sets up, builds and starts the game from its staged tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target glooptown
cd build/stage/Game
exec ./glooptown
