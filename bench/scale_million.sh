#!/usr/bin/env bash
# Growth to a million files: the rename batch, its undo, "tags show -r" and
# "info -r" over SIZES files (default 10,000 and 1,000,000) with FILES / 100
# folders each (100 files a folder), tiny files from bench/batch_tree.py
# (about 960 bytes, so a million take some 4 GB of blocks and inodes; the
# script stops when the disk has less than twice that free). Prints wall
# time, time per file and the largest resident size of each run; a flat
# time per file and memory well inside its bounds is the goal.
#
# Usage: bench/scale_million.sh [SIZES...]
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 1000000)
. bench/bench_setup.sh
install_peers
ensure_cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # LABEL FILES CMD...: one timed run, printed as a row
    local label=$1 n=$2
    shift 2
    /usr/bin/time -o "$work/t" -f '%e %M' "$@" >/dev/null 2>"$work/err" || { tail -3 "$work/err" >&2; exit 1; }
    read -r secs kib <"$work/t"
    printf '%-12s %9s %9s %12s %11s %13s\n' "$label" "$n" "$secs" \
        "$(awk -v s="$secs" -v n="$n" 'BEGIN { printf "%.1f", s / n * 1e6 }')" "$((kib / 1024))" \
        "$(awk -v k="$kib" -v n="$n" 'BEGIN { printf "%.0f", k * 1024 / n }')"
}

printf '%-12s %9s %9s %12s %11s %13s\n' "" files "wall s" "us per file" "max RSS MB" "bytes per file"
for n in "${sizes[@]}"; do
    need_kb=$((n * 9))
    free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
    if [ "$free_kb" -lt "$need_kb" ]; then
        echo "skipped $n files: $((free_kb / 1024)) MB free, about $((need_kb / 1024)) MB wanted" >&2
        continue
    fi
    rm -rf "$work/tree" "$work/settings"
    mkdir -p "$work/settings"
    python3 bench/batch_tree.py "$work/tree" "$n" "$((n / 100 > 0 ? n / 100 : 1))"
    s=(--settings-dir "$work/settings")
    "$CLI" "${s[@]}" tags show -r "$work/tree" >/dev/null # warm the caches
    run "tags show" "$n" "$CLI" "${s[@]}" tags show -r "$work/tree"
    run "info" "$n" "$CLI" "${s[@]}" info -r "$work/tree"
    run "rename" "$n" "$CLI" "${s[@]}" actions --replace Unterstriche:Leerzeichen -r --yes "$work/tree"
    [ "$(find "$work/tree" -name '*_*' | wc -l)" -eq 0 ] || { echo "names with _ left after the rename" >&2; exit 1; }
    run "undo" "$n" "$CLI" "${s[@]}" undo
    [ "$(find "$work/tree" -type f -name '*_*' | wc -l)" -eq $(((n + 2) / 3)) ] || { echo "undo did not give every name back" >&2; exit 1; }
done
