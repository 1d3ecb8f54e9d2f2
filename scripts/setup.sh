#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the game and its tests need, if any are missing; with "web", also
# what the browser build and its check need.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev rapidjson-dev
    libepoxy-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
    xvfb openbox xdotool x11-apps imagemagick xauth zlib1g-dev fonts-dejavu-core file desktop-file-utils appstream python3)
[ "${1:-}" = web ] && packages+=(emscripten chromium brotli)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
