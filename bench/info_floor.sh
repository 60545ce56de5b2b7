#!/usr/bin/env bash
# "info -r" at the floor: times, side by side in one run,
#   mp3quillbeck-cli info -r over a tree (walk included)
#   mp3quillbeck-cli info with the file list on the command line
#   mp3info -p printing bit rate and play time (a peer, installed here)
#   a C loop that opens each file, reads its first frame header and closes it
#     (bench/info_floor.c; the file list on the command line, no walk)
# over FILES copies of the encoder fixtures in FOLDERS folders, warm cache.
# Then the same "info -r" with one reading thread, and the system calls per
# file of both (strace, when installed).
#
# Usage: bench/info_floor.sh [FILES] [FOLDERS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quillbeck_install_test_deps mp3info bc

files=${1:-10000}
folders=${2:-800}
rounds=${3:-5}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
cli=$PWD/build-bench/mp3quillbeck-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" bench/info_floor.c

fixtures=(tests/data/mpeg_cbr128_js.mp3 tests/data/mpeg_vbr_xing.mp3 tests/data/mpeg_v2_22k_mono.mp3
          tests/data/mpeg_v25_8k.mp3)
for ((f = 0; f < folders; f++)); do mkdir -p "$work/tree/Artist $f"; done
for ((i = 0; i < files; i++)); do
    cp "${fixtures[i % 4]}" "$work/tree/Artist $((i % folders))/$(printf 'track %05d.mp3' "$i")"
done
mapfile -t list < <(find "$work/tree" -type f | sort)
settings=(--settings-dir "$work/settings")
"$cli" "${settings[@]}" info -r "$work/tree" >/dev/null # warm the caches
"$work/floor" "${list[@]}" >/dev/null

. bench/measure.sh
read -r w_r c_r < <(measure "$cli" "${settings[@]}" info -r "$work/tree")
read -r w_l c_l < <(measure "$cli" "${settings[@]}" info "${list[@]}")
read -r w_1 c_1 < <(measure taskset -c 0 "$cli" "${settings[@]}" info -r "$work/tree")
read -r w_m c_m < <(measure mp3info -p '%f %r %S\n' "${list[@]}")
read -r w_f c_f < <(measure "$work/floor" "${list[@]}")

echo "$files files in $folders folders, best of $rounds runs (seconds)"
printf '%-44s %8s %8s %10s\n' "" "wall" "cpu" "wall/floor"
row() { printf '%-44s %8s %8s %10s\n' "$1" "$2" "$3" "$(echo "scale=2; $2 / $w_f" | bc -l)"; }
row "mp3quillbeck-cli info -r TREE" "$w_r" "$c_r"
row "mp3quillbeck-cli info FILES..." "$w_l" "$c_l"
row "mp3quillbeck-cli info -r TREE (one core)" "$w_1" "$c_1"
row "mp3info -p '%f %r %S'" "$w_m" "$c_m"
row "C loop: open, read header, close" "$w_f" "$c_f"

if command -v strace >/dev/null; then
    strace -f -c -o "$work/ours.sc" "$cli" "${settings[@]}" info -r "$work/tree" >/dev/null
    strace -f -c -o "$work/floor.sc" "$work/floor" "${list[@]}" >/dev/null
    calls() { awk '/^-+ /{n++} n==1 && $0 !~ /^-/ {c += $4} END {print c}' "$1"; }
    echo "system calls per file: mp3quillbeck-cli info -r $(echo "scale=1; $(calls "$work/ours.sc") / $files" | bc -l)," \
        "C loop $(echo "scale=1; $(calls "$work/floor.sc") / $files" | bc -l)"
fi
