#!/usr/bin/env bash
# Growth with the size of a collection: a rename batch, its undo and
# "info -r" over SMALL and then LARGE files (one folder for every 12.5
# files, as 10,000 in 800 and 100,000 in 8,000), with the wall time, the time per
# file and the largest resident size of each run. Linear growth shows as an
# equal time per file; memory should stay far below 100 MB.
#
# Usage: bench/scale.sh [SMALL] [LARGE]
set -euo pipefail
cd "$(dirname "$0")/.."
small=${1:-10000}
large=${2:-100000}
[ -x /usr/bin/time ] || { . tools/deps.sh; quillbeck_install_test_deps time; }
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
cli=$PWD/build-bench/mp3quillbeck-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# FILES copies of the four encoder fixtures, with underscores in their names,
# spread over FILES / 12.5 folders.
make_tree() {
    python3 - "$1" "$2" <<'PY'
import os, sys
root, files = sys.argv[1], int(sys.argv[2])
folders = max(1, files * 2 // 25)
data = [open(f"tests/data/{n}", "rb").read() for n in
        ("mpeg_cbr128_js.mp3", "mpeg_vbr_xing.mp3", "mpeg_v2_22k_mono.mp3", "mpeg_v25_8k.mp3")]
for f in range(folders):
    os.makedirs(f"{root}/Artist {f} - Album", exist_ok=True)
for i in range(files):
    with open(f"{root}/Artist {i % folders} - Album/{i // folders + 1:02d}_some_artist_-_title_{i}.mp3", "wb") as out:
        out.write(data[i % 4])
PY
}

# run LABEL FILES CMD...: one timed run, printed as a row.
run() {
    local label=$1 n=$2
    shift 2
    /usr/bin/time -o "$work/t" -f '%e %M' "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    read -r secs kib <"$work/t"
    printf '%-8s %8s %10s %14s %12s\n' "$label" "$n" "$secs" \
        "$(awk -v s="$secs" -v n="$n" 'BEGIN { printf "%.1f", s / n * 1e6 }')" "$((kib / 1024))"
}

printf '%-8s %8s %10s %14s %12s\n' "" "files" "wall s" "us per file" "max RSS MB"
for n in "$small" "$large"; do
    rm -rf "$work/tree" "$work/settings"
    mkdir -p "$work/settings"
    make_tree "$work/tree" "$n"
    s=(--settings-dir "$work/settings")
    "$cli" "${s[@]}" info -r "$work/tree" >/dev/null # warm the caches
    run "info -r" "$n" "$cli" "${s[@]}" info -r "$work/tree"
    run "rename" "$n" "$cli" "${s[@]}" actions --replace Unterstriche:Leerzeichen --yes -r "$work/tree"
    run "undo" "$n" "$cli" "${s[@]}" undo
    left=$(find "$work/tree" -type f -name '*_*' | wc -l)
    [ "$left" -eq "$n" ] || { echo "undo gave back $left of $n names" >&2; exit 1; }
done
