#!/usr/bin/env bash
# Times "mp3quillbeck-cli info" over 10,000 MP3 files side by side with
# mp3info printing bit rate and play time (a benchmark peer only, installed
# here when missing), then shows that the reader's memory does not grow with
# the file size.
# Usage: bench/stream_info.sh [FILES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-10000}
rounds=${2:-5}

missing=()
command -v mp3info >/dev/null || missing+=(mp3info)
[ -x /usr/bin/time ] || missing+=(time) # GNU time, for the resident size
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files: the four encoder fixtures in turn (CBR 128 kbit/s, VBR with a
# Xing header, MPEG 2 mono, MPEG 2.5), 4 to 33 KB each.
mkdir "$work/files"
fixtures=(tests/data/mpeg_cbr128_js.mp3 tests/data/mpeg_vbr_xing.mp3 tests/data/mpeg_v2_22k_mono.mp3
          tests/data/mpeg_v25_8k.mp3)
for ((n = 0; n < files; n++)); do
    cp "${fixtures[n % 4]}" "$(printf '%s/files/f%05d.mp3' "$work" "$n")"
done
cd "$work/files"
names=(f*.mp3)
cli=$OLDPWD/build-bench/mp3quillbeck-cli

. "$OLDPWD/bench/measure.sh"
"$cli" --settings-dir "$work/settings" info "${names[@]}" >/dev/null # warm the caches
read -r w_cli c_cli < <(measure "$cli" --settings-dir "$work/settings" info "${names[@]}")
read -r w_mp3 c_mp3 < <(measure mp3info -p '%f %r %S\n' "${names[@]}")
rate() { if [ "$(echo "$1 > 0" | bc)" = 1 ]; then echo "scale=0; ${#names[@]} / $1" | bc -l; else echo "-"; fi; }
printf '%-36s %8s %10s %10s %10s\n' "${#names[@]} files" "wall s" "files/s" "cpu s" "files/s"
row() { printf '%-36s %8s %10s %10s %10s\n' "$1" "$2" "$(rate "$2")" "$3" "$(rate "$3")"; }
row "mp3quillbeck-cli info" "$w_cli" "$c_cli"
row "mp3info -p '%f %r %S'" "$w_mp3" "$c_mp3"
ratio() { if [ "$(echo "$2 > 0" | bc)" = 1 ]; then echo "scale=2; $1 / $2" | bc -l; else echo "-"; fi; }
printf 'info / mp3info: wall %s  cpu %s\n' "$(ratio "$w_cli" "$w_mp3")" "$(ratio "$c_cli" "$c_mp3")"

# Memory: the largest resident size of one "info" run on a tiny file, on a
# 4 GiB (sparse) file with a frame at its start, and on a 4 GiB file of zeros
# that the frame search reads up to its bound. Equal figures mean the reader
# holds one block whatever the file size.
printf '\xff\xfb\x90\x44' >"$work/tiny.mp3"
head -c 1000 /dev/zero >>"$work/tiny.mp3"
cp "$work/tiny.mp3" "$work/big.mp3"
truncate -s 4G "$work/big.mp3"
truncate -s 4G "$work/zeros.mp3"
printf '%-36s %12s\n' "one file" "max RSS KiB"
for f in tiny big zeros; do
    /usr/bin/time -o "$work/rss" -f '%M' "$cli" --settings-dir "$work/settings" info "$work/$f.mp3" >/dev/null 2>&1 || true
    kib=$(tail -1 "$work/rss")
    printf '%-36s %12s\n' "$f.mp3 ($(du -h --apparent-size "$work/$f.mp3" | cut -f1))" "$kib"
done
