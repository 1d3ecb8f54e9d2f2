#!/usr/bin/env bash
# Draws every level of the staged game with glooptown_levelshot and lays them out on one contact sheet,
# each labelled with its level file's name:
#   tools/levelshot/LevelShots.sh LEVELSHOT_PROGRAM STAGE_FOLDER OUT_FOLDER
# OUT_FOLDER gets LEVEL.png for every level of the state file and contact-sheet.png. Fails when a level
# cannot be drawn, its picture is blank (one flat colour: nothing of the level reached the screen) or
# two screens other than the podiums are drawn alike.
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

# Every screen but the podiums (one screen shown after each level) has its own picture: two equal
# pictures mean a level was copied and not made its own.
while read -r count sum; do
    if [ "$count" -gt 1 ]; then
        echo "FAILED: these levels are drawn alike:" \
            $(cd "$out" && md5sum -- *.png | awk -v sum="$sum" '$1 == sum { print $2 }')
        failed=$((failed + 1))
    fi
done < <(cd "$out" && md5sum -- *.png | grep -v '_Transition\.png$' | awk '{ print $1 }' | sort | uniq -c)

# A font file by path: ImageMagick's own font names depend on how it was installed.
montage -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -background '#30343c' -fill white \
    -pointsize 18 -label '%t' "$out"/*.png -geometry 480x270+6+6 -tile 4x "$out/contact-sheet.png"
echo "contact sheet: $out/contact-sheet.png"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
