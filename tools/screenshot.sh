#!/usr/bin/env bash
# Saves PNG pictures of the main window (1280 x 800), of each operation page
# and of the registered dialogs into OUTDIR, running the program under Xvfb on
# a generated demo folder.
#   tools/screenshot.sh [--language PACK] [--size WxH] OUTDIR [TARGET]
#   (TARGET: one picture, e.g. page-name-tag; PACK: a language pack of share/,
#   e.g. English, applied for this run; WxH: the screen, e.g. 800x600, which
#   the main window then fills less a frame's room)
# Targets are listed in src/app/screenshots.cpp. BUILD (default build/) names
# the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: tools/screenshot.sh [--language PACK] [--size WxH] OUTDIR [TARGET]"
language=
screen=1400x900
window=
while [ "${1:-}" = "--language" ] || [ "${1:-}" = "--size" ]; do
    case $1 in
    --language) language=${2:?$usage} ;;
    --size)
        screen=${2:?$usage}
        # A window manager's frame takes about 8 pixels across and 30 down.
        window="$(( ${screen%x*} - 8 ))x$(( ${screen#*x} - 30 ))" ;;
    esac
    shift 2
done
out=${1:?$usage}
only=${2:-}
. tools/deps.sh
quillbeck_install_test_deps
build=${BUILD:-build}
if [ ! -x "$build/mp3quillbeck" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target mp3quillbeck -- -j2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A demo folder: an album with tagged-looking names, a long name that is
# marked, a read-only file and a subfolder.
demo="$work/Musik/Various Artists - Sommer Hits (2003)"
mkdir -p "$demo/CD2" "$work/settings"
i=1
for t in "01_Artist_One_-_First_Song" "02.Band.Two.-.Second.Song" "03 - Third Artist - Third Song" \
         "04_-_The_Fourth_-_A_Song_With_A_Really_Long_Title_That_Is_Not_Joliet_Compatible" \
         "05 fifth artist - fifth song (radio edit)" "06-Sixth_Artist-Sixth_Song-NBD" \
         "07 - Seventh - Seventh Song" "08 - Eighth - Eighth Song"; do
    head -c $((40960 * i)) /dev/zero > "$demo/$t.mp3"
    i=$((i + 1))
done
chmod a-w "$demo/07 - Seventh - Seventh Song.mp3"
# The first file tagged as from the second disc of a double album, so the
# tag-to-name example has values to show.
mid3v2 --song "First Song" --artist "Artist One" --TPE2 "Various Artists" --album "Sommer Hits" \
    --track 1/16 --TPOS 2/2 "$demo/01_Artist_One_-_First_Song.mp3" >/dev/null
head -c 2048 /dev/zero > "$demo/cover.jpg"
head -c 2048 /dev/zero > "$demo/CD2/01 - Bonus Track.mp3"
# A folder beside the album, for the list-style list and the Joliet preview.
chill="$work/Musik/Chill Out"
mkdir -p "$chill"
for t in "01 - Deep Blue Lounge - Slow Morning" \
         "02 - The Late Night Orchestra Featuring Someone Special - Sunset Boulevard (Extended Mix)"; do
    head -c 4096 /dev/zero > "$chill/$t.mp3"
done

args=(--settings-dir "$work/settings" --screenshots "$out")
[ -n "$only" ] && args+=(--only "$only")
[ -n "$window" ] && args+=(--size "$window")
[ -n "$language" ] && args+=(-L "$(pwd)/share/$language.qlp")
(cd "$work" && xvfb-run -a -s "-screen 0 ${screen}x24" "$OLDPWD/$build/mp3quillbeck" "${args[@]}" "$demo")
ls "$out"/*.png
