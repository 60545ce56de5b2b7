#!/usr/bin/env bash
# In one run: "mp3quillbeck-cli report" over 10,000 MP3 files in 800 folders
# side by side with mp3info -p printing the same fields (name, size, play
# time, MPEG version, layer, bit rate) for the same files (goal: faster than
# mp3info), then the list-style list taking 10,000 dropped files (goal: under
# 1 second). mp3info is a benchmark peer only: installed here when missing,
# never by the build or the tests.
# Usage: bench/report_liststyle.sh [FILES] [FOLDERS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-10000}
folders=${2:-800}
rounds=${3:-5}

if ! command -v mp3info >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mp3info
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF -DQUILLBECK_BENCH=ON >/dev/null
cmake --build build-bench --target mp3quillbeck-cli liststyle_drop_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The four encoder fixtures in turn (CBR, VBR with Xing header, MPEG 2 and
# 2.5), each file a copy of its own, spread over the folders (some nested).
python3 - "$work/tree" "$files" "$folders" tests/data <<'PY'
import os, shutil, sys
root, count, folders, data = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
kinds = ["mpeg_cbr128_js.mp3", "mpeg_vbr_xing.mp3", "mpeg_v2_22k_mono.mp3", "mpeg_v25_8k.mp3"]
blobs = [open(os.path.join(data, k), "rb").read() for k in kinds]
dirs = []
for d in range(folders):
    parent = root if d % 8 == 0 or not dirs else dirs[d - d % 8]
    path = os.path.join(parent, "Album %03d" % d)
    os.makedirs(path)
    dirs.append(path)
for n in range(count):
    with open(os.path.join(dirs[n % folders], "%02d - Artist %d - Title %d.mp3" % (n // folders + 1, n, n)), "wb") as f:
        f.write(blobs[n % 4])
PY
cli=$PWD/build-bench/mp3quillbeck-cli
. bench/measure.sh

peer() { find "$work/tree" -name '*.mp3' -exec mp3info -r a -p '%f;%k;%m:%02s;Mpeg %v Layer %L %r kbit\n' {} +; }
"$cli" --settings-dir "$work/settings" report "$work/tree" >/dev/null # warm the caches
peer >/dev/null
read -r w_cli c_cli < <(measure "$cli" --settings-dir "$work/settings" report "$work/tree")
read -r w_one c_one < <(measure taskset -c 0 "$cli" --settings-dir "$work/settings" report "$work/tree")
read -r w_peer c_peer < <(measure peer)
lines=$("$cli" --settings-dir "$work/settings" report "$work/tree" | grep -c ';' || true)
printf '%-36s %8s %8s\n' "$files files in $folders folders" "wall s" "cpu s"
printf '%-36s %8s %8s\n' "mp3quillbeck-cli report" "$w_cli" "$c_cli"
printf '%-36s %8s %8s\n' "  the same on one core" "$w_one" "$c_one"
printf '%-36s %8s %8s\n' "find | mp3info -p (same fields)" "$w_peer" "$c_peer"
printf 'report lines with fields: %s (header included)\n' "$lines"
ratio() { if [ "$(echo "$2 > 0" | bc)" = 1 ]; then echo "scale=2; $1 / $2" | bc -l; else echo "-"; fi; }
printf 'report / mp3info: wall %s  cpu %s\n' "$(ratio "$w_cli" "$w_peer")" "$(ratio "$c_cli" "$c_peer")"

echo
echo "List-style list, 10,000 dropped files (goal: under 1 s):"
build-bench/bench/liststyle_drop_bench --benchmark_min_time=1
