#!/usr/bin/env bash
# Times "mp3quillbeck-cli tags show" over 10,000 tagged files side by side
# with id3tool (a benchmark peer only, installed here when missing) and with
# a plain C loop that reads each file's last 128 bytes (the floor); also the
# program held to one core. Wall time is what a user waits; processor time
# adds up every core's work.
# Usage: bench/tags_show.sh [FILES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-10000}
rounds=${2:-5}

if ! command -v id3tool >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends id3tool
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" bench/tags_floor.c

# Each file: 3,000 to 7,999 bytes of stand-in audio (so the tag sits at
# varying places in its page, as in real files) and an ID3v1.1 tag.
python3 - "$work/files" "$files" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
audio = bytes((0xF0 + i % 7) for i in range(8000))
for n in range(count):
    field = lambda s, w: s.encode()[:w].ljust(w, b"\0")
    tag = (b"TAG" + field("Title %d" % n, 30) + field("Artist", 30) + field("Album", 30) + b"2001"
           + field("Comment", 28) + b"\0" + bytes([n % 255 + 1]) + bytes([n % 148]))
    with open(os.path.join(folder, "f%05d.mp3" % n), "wb") as f:
        f.write(audio[:3000 + n * 7919 % 5000] + tag)
PY
cd "$work/files"
names=(f*.mp3)
cli=$OLDPWD/build-bench/mp3quillbeck-cli

. "$OLDPWD/bench/measure.sh"
"$cli" --settings-dir "$work/settings" tags show "${names[@]}" >/dev/null # warm the caches
read -r w_cli c_cli < <(measure "$cli" --settings-dir "$work/settings" tags show "${names[@]}")
# The same held to one core, where the program reads the files on its own
# thread instead of on one reader per core.
read -r w_one c_one < <(measure taskset -c 0 "$cli" --settings-dir "$work/settings" tags show "${names[@]}")
read -r w_id3 c_id3 < <(measure id3tool "${names[@]}")
read -r w_floor c_floor < <(measure "$work/floor" "${names[@]}")
rate() { if [ "$(echo "$1 > 0" | bc)" = 1 ]; then echo "scale=0; ${#names[@]} / $1" | bc -l; else echo "-"; fi; }
printf '%-32s %8s %10s %10s %10s\n' "${#names[@]} files" "wall s" "files/s" "cpu s" "files/s"
row() { printf '%-32s %8s %10s %10s %10s\n' "$1" "$2" "$(rate "$2")" "$3" "$(rate "$3")"; }
row "mp3quillbeck-cli tags show" "$w_cli" "$c_cli"
row "  the same on one core" "$w_one" "$c_one"
row "id3tool" "$w_id3" "$c_id3"
row "C loop, last 128 bytes (floor)" "$w_floor" "$c_floor"
ratio() { if [ "$(echo "$2 > 0" | bc)" = 1 ]; then echo "scale=2; $1 / $2" | bc -l; else echo "-"; fi; }
printf 'tags show / floor:   wall %s  cpu %s\n' "$(ratio "$w_cli" "$w_floor")" "$(ratio "$c_cli" "$c_floor")"
printf 'tags show / id3tool: wall %s  cpu %s\n' "$(ratio "$w_cli" "$w_id3")" "$(ratio "$c_cli" "$c_id3")"
printf 'one core / id3tool:  wall %s  cpu %s\n' "$(ratio "$w_one" "$w_id3")" "$(ratio "$c_one" "$c_id3")"
