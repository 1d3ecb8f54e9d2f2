#!/usr/bin/env bash
# Draws every level of the staged game with glooptown_levelshot and lays them out on one contact sheet,
# each labelled with its level file's name:
#   tools/levelshot/LevelShots.sh LEVELSHOT_PROGRAM STAGE_FOLDER OUT_FOLDER
# OUT_FOLDER gets LEVEL.png for every level of the state file and contact-sheet.png. Fails when a level
# cannot be drawn, its picture is blank (one flat colour: nothing of the level reached the screen), or
# two playable levels look exactly alike (a level copied and never changed).
set -euo pipefail
program=$1
stage=$2
out=$3

rm -rf "$out"
mkdir -p "$out"
"$program" "$stage/Game" --all "$out"

passed=0
failed=0
# The spread of a picture's values: 0 for one flat colour.
while read -r name spread; do
    if [ "$spread" = "0" ]; then
        echo "FAILED: ${name%.png} is drawn blank"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done < <(identify -format '%f %[fx:standard_deviation]\n' "$out"/*.png)
[ "$passed" -gt 0 ] || { echo "FAILED: no level was drawn"; exit 1; }

# Playable levels are named Lvl..._V...; their podium screens all look alike on purpose.
while read -r digest twins; do
    echo "FAILED: these levels are drawn exactly alike: $twins"
    failed=$((failed + 1))
done < <(md5sum "$out"/Lvl*_V*.png | sort | awk '{ name = $2; sub(".*/", "", name); sub("[.]png$", "", name)
        if ($1 == last) { list = list " " name; n++ } else { if (n > 1) print last, list; last = $1; list = name; n = 1 } }
        END { if (n > 1) print last, list }')

# A font file by path: ImageMagick's own font names depend on how it was installed.
montage -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -background '#30343c' -fill white \
    -pointsize 18 -label '%t' "$out"/*.png -geometry 480x270+6+6 -tile 4x "$out/contact-sheet.png"
echo "contact sheet: $out/contact-sheet.png"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
