#!/usr/bin/env bash
# Composes generated textures into one PNG contact sheet for looking at the art:
#   tools/ContactSheet.sh OUT.png [--background COLOUR] FILE.DDS...
# Each texture is shown at its own size over the background (a mid grey-blue by default, so both
# light and dark art and its transparency read), labelled with its file name.
set -euo pipefail
out=$1
shift
background='#7c8aa0'
if [ "${1:-}" = "--background" ]; then
    background=$2
    shift 2
fi
montage -background "$background" -fill white -pointsize 12 -label '%t' "$@" \
    -tile 1x -geometry +4+4 "$out"
