#!/usr/bin/env bash
# Times a second start of the desktop program that hands a folder to the
# running copy and ends (goal: under 1 second). Runs offscreen on a fresh
# settings folder.
# Usage: bench/shell_handover.sh [PROGRAM] [ROUNDS]
#   PROGRAM defaults to a Release build in build-bench/ (built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
prog=${1:-}
rounds=${2:-5}
if [ -z "$prog" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF -DQUILLBECK_BENCH=ON >/dev/null
    cmake --build build-bench --target mp3quillbeck >/dev/null
    prog=build-bench/mp3quillbeck
fi
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
mkdir -p "$work/settings" "$work/music"
"$prog" --settings-dir "$work/settings" "$work" 2>/dev/null &
first=$!
trap 'kill $first 2>/dev/null; wait $first 2>/dev/null; rm -rf "$work"' EXIT
sleep 2
for i in $(seq 1 "$rounds"); do
    start=$(date +%s%N)
    "$prog" --settings-dir "$work/settings" "$work/music" 2>/dev/null
    end=$(date +%s%N)
    echo "second start $i: $(( (end - start) / 1000000 )) ms"
done
