#!/usr/bin/env bash
# Times "mp3quillbeck-cli regex --pair _ ' ' --yes" (undo log written)
# against Debian's "rename 's/_/ /g'" on the same shape of tree: FILES files
# with underscores in their names, spread over FOLDERS folders. Each tool
# renames a fresh copy of the tree, side by side in one run.
#
# Usage: bench/regex_cli.sh [CLI] [FILES] [FOLDERS] [ROUNDS]
#   CLI defaults to a Release build in build-bench/ (built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
quillbeck_install_test_deps rename # the peer, for this comparison only

cli=${1:-}
files=${2:-10000}
folders=${3:-800}
rounds=${4:-3}
if [ -z "$cli" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF -DQUILLBECK_BENCH=ON >/dev/null
    cmake --build build-bench --target mp3quillbeck-cli >/dev/null
    cli=build-bench/mp3quillbeck-cli
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Folder names without underscores: rename's expression sees the whole path.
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
rate() { awk -v n="$files" -v s="$1" 'BEGIN { printf "%.3f s, %.0f files/s", s, n / s }'; }
count_renamed() { find "$1" -type f -name '* *' -not -name '*_*' | wc -l; }

# Alternating rounds on fresh trees; the load of a shared machine shows in
# single rounds, so each round is printed and the best of each tool compared.
best_ours="" best_peer=""
for ((round = 1; round <= rounds; round++)); do
    rm -rf "$work/ours" "$work/peer" "$work/settings"
    make_tree "$work/ours"
    make_tree "$work/peer"
    mapfile -t ours < <(find "$work/ours" -type f | sort)
    mapfile -t peer < <(find "$work/peer" -type f | sort)
    mkdir -p "$work/settings"
    sync

    t0=$(now)
    "$cli" --settings-dir "$work/settings" regex --pair _ ' ' --yes "${ours[@]}" >/dev/null
    t1=$(now)
    rename 's/_/ /g' "${peer[@]}"
    t2=$(now)

    ours_s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    peer_s=$(awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }')
    echo "round $round: mp3quillbeck-cli regex $(rate "$ours_s") ($(count_renamed "$work/ours") renamed," \
        "undo log $(($(wc -l <"$work/settings/mp3quillbeck.log") / 2)) pairs);" \
        "rename 's/_/ /g' $(rate "$peer_s") ($(count_renamed "$work/peer") renamed)"
    best_ours=$(awk -v a="$ours_s" -v b="$best_ours" 'BEGIN { print (b == "" || a < b) ? a : b }')
    best_peer=$(awk -v a="$peer_s" -v b="$best_peer" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
echo "files: $files in $folders folders, best of $rounds rounds"
echo "mp3quillbeck-cli regex: $(rate "$best_ours")"
echo "rename 's/_/ /g':       $(rate "$best_peer")"
awk -v a="$best_ours" -v b="$best_peer" 'BEGIN { printf "ratio: mp3quillbeck-cli takes %.2f of the peer'"'"'s time\n", a / b }'
