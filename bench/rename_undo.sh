#!/usr/bin/env bash
# A rename batch and its undo at the floor: times, side by side in one run,
#   mp3quillbeck-cli actions --replace Unterstriche:Leerzeichen --yes (undo log written)
#   Debian's rename 's/_/ /g' (a peer, installed for this comparison only)
#   a C loop of renameat2 calls (bench/rename_floor.c, no record kept)
# and then mp3quillbeck-cli undo against the C loop renaming back.
# FILES files with underscores in their names, spread over FOLDERS folders.
#
# Usage: bench/rename_undo.sh [FILES] [FOLDERS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quillbeck_install_test_deps rename

files=${1:-10000}
folders=${2:-800}
rounds=${3:-3}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
cli=$PWD/build-bench/mp3quillbeck-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" bench/rename_floor.c

make_tree() {
    local root=$1 i f track
    mkdir -p "$root"
    for ((f = 0; f < folders; f++)); do mkdir "$root/Artist $f - Album"; done
    for ((i = 0; i < files; i++)); do
        f=$((i % folders))
        printf -v track '%02d' $((i / folders + 1))
        : >"$root/Artist $f - Album/${track}_some_artist_-_track_title_$i.mp3"
    done
}
now() { date +%s.%N; }
secs() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

b_ours="" b_peer="" b_floor="" b_undo="" b_unfloor=""
for ((round = 1; round <= rounds; round++)); do
    rm -rf "$work/ours" "$work/peer" "$work/floor-tree" "$work/settings"
    for t in ours peer floor-tree; do make_tree "$work/$t"; done
    mapfile -t ours < <(find "$work/ours" -type f | sort)
    mapfile -t peer < <(find "$work/peer" -type f | sort)
    mapfile -t flo < <(find "$work/floor-tree" -type f | sort)
    mkdir -p "$work/settings"
    sync

    t0=$(now); "$cli" --settings-dir "$work/settings" actions --replace Unterstriche:Leerzeichen --yes "${ours[@]}" >/dev/null
    t1=$(now); rename 's/_/ /g' "${peer[@]}"
    t2=$(now); "$work/floor" do "${flo[@]}" >/dev/null
    t3=$(now); "$cli" --settings-dir "$work/settings" undo >/dev/null
    t4=$(now); "$work/floor" undo "${flo[@]}" >/dev/null
    t5=$(now)
    back=$(find "$work/ours" -type f -name '*_*' | wc -l)
    echo "round $round: actions $(secs "$t0" "$t1") s, rename $(secs "$t1" "$t2") s, C loop $(secs "$t2" "$t3") s;" \
        "undo $(secs "$t3" "$t4") s ($back of $files names back), C loop back $(secs "$t4" "$t5") s"
    b_ours=$(best "$(secs "$t0" "$t1")" "$b_ours")
    b_peer=$(best "$(secs "$t1" "$t2")" "$b_peer")
    b_floor=$(best "$(secs "$t2" "$t3")" "$b_floor")
    b_undo=$(best "$(secs "$t3" "$t4")" "$b_undo")
    b_unfloor=$(best "$(secs "$t4" "$t5")" "$b_unfloor")
done
echo "files: $files in $folders folders, best of $rounds rounds (wall seconds)"
awk -v o="$b_ours" -v p="$b_peer" -v f="$b_floor" -v u="$b_undo" -v g="$b_unfloor" 'BEGIN {
    printf "rename batch: mp3quillbeck-cli %.3f  rename %.3f  C loop %.3f  -> %.2f x rename, %.2f x C loop\n", o, p, f, o / p, o / f
    printf "undo:         mp3quillbeck-cli %.3f  C loop %.3f  -> %.2f x C loop\n", u, g, u / g
}'
