# Sourced by the batch job benchmarks (job_*.sh): one job timed for
# mp3quillbeck-cli, a peer from Debian and a C loop (the floor) side by side
# in one run, on fresh copies of one generated tree, in rotated rounds; each
# result is checked, and the best and the median of each side are printed
# with the ratios.
#
# A job script sets, then calls run_job:
#   job           its name, for the table
#   copy          "link" (a hard-linked copy is enough: renames) or "full"
#                 (files are written: tags)
#   sides         names of the sides, ours first
#   cmd_<side>    a function NAME TREE SETTINGS that runs the side once
#   check_<side>  a function TREE SETTINGS that prints "ok" or what is wrong
#   prepare       (optional) a function TREE SETTINGS run before each timed
#                 run, untimed (to make the batch an undo takes back);
#                 $side_now names the side about to run
#   rounds_<side> (optional) fewer rounds for a slow side; 0 leaves it out
# Usage of a job script: bench/job_X.sh [FILES] [FOLDERS] [ROUNDS]
#   defaults 10000 files in 830 folders, 5 rounds; FOLDERS 0 = FILES / 12.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
files=${1:-10000}
folders=${2:-0}
rounds=${3:-5}
[ "$folders" -gt 0 ] || folders=$(( files / 12 > 0 ? files / 12 : 1 ))

. bench/bench_setup.sh
install_peers
ensure_cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for c in rename_walk_floor tag2name_walk_floor tag_write_floor undo_floor; do
    cc -O2 -o "$work/$c" "bench/$c.c"
done
python3 bench/batch_tree.py "$work/base" "$files" "$folders"
sync

now() { date +%s.%N; }

# One timed run of a side on a fresh copy; its seconds go to $work/times.<side>.
run_side() {
    local side=$1 t0 t1 verdict
    side_now=$side
    rm -rf "$work/t" "$work/s"
    if [ "$copy" = link ]; then cp -al "$work/base" "$work/t"; else cp -a "$work/base" "$work/t"; fi
    mkdir -p "$work/s"
    if declare -F prepare >/dev/null; then prepare "$work/t" "$work/s"; fi
    sync
    t0=$(now)
    "cmd_$side" "$work/t" "$work/s" >/dev/null 2>"$work/err" || true
    t1=$(now)
    verdict=$("check_$side" "$work/t" "$work/s")
    if [ "$verdict" != ok ]; then
        echo "$side: wrong result: $verdict" >&2
        head -5 "$work/err" >&2
        exit 1
    fi
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", b - a }' >>"$work/times.$side"
}

stats() { # best median of the times of a side
    sort -g "$work/times.$1" | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f %.3f\n", v[1], m }'
}

run_job() {
    local r i n=${#sides[@]}
    for ((r = 0; r < rounds; r++)); do
        # Rotated: each side takes each place in the order over the rounds.
        for ((i = 0; i < n; i++)); do
            local side=${sides[(r + i) % n]} limit="rounds_${sides[(r + i) % n]}"
            if [ "$r" -lt "${!limit:-$rounds}" ]; then run_side "$side"; fi
        done
    done
    local load
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    printf '%s: %s files in %s folders, %s rounds (load %s)\n' "$job" "$files" "$folders" "$rounds" "$load"
    printf '%-44s %9s %9s %12s %12s\n' side "best s" "median s" "ours/side" "files/s"
    local ours_med side best med
    read -r _ ours_med < <(stats "${sides[0]}")
    for side in "${sides[@]}"; do
        [ -s "$work/times.$side" ] || continue # a side given no rounds
        read -r best med < <(stats "$side")
        printf '%-44s %9s %9s %12s %12s\n' "$(label_of "$side")" "$best" "$med" \
            "$(awk -v a="$ours_med" -v b="$med" 'BEGIN { printf "%.2f", a / b }')" \
            "$(awk -v n="$files" -v s="$med" 'BEGIN { printf "%.0f", n / s }')"
    done
}

label_of() { local v="label_$1"; echo "${!v:-$1}"; }

# Files of the tree whose name holds the text.
count_names() { find "$1" -type f -name "$2" | wc -l; }
