#!/usr/bin/env bash
# What the tag journal costs: name2tag over 10,000 files with ID3v1 tags
# (written in place, the cheapest write and so the largest share for the
# journal) and over 2,000 files with an ID3v2.3 tag and a 20 KB cover
# (rewritten whole), each with the journal on and off, alternating A B A B
# on fresh copies. Prints the median wall times, their ratio, the journal's
# size per file, and checks that one undo gives back every file byte for byte.
# Usage: nice -n 19 bench/tag_journal.sh [FILES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-10000}
rounds=${2:-5}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
cli=$PWD/build-bench/mp3quillbeck-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "NN - Band N - Song N.mp3" in 100 folders; the tags differ from the names.
/usr/bin/python3 - "$work/v1" "$work/v2" "$files" <<'PY'
import os, sys
from mutagen.id3 import ID3, TIT2, TPE1, APIC
v1, v2, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
audio = bytes((0xF0 + i % 7) for i in range(3000))
field = lambda s, w: s.encode()[:w].ljust(w, b"\0")
cover = bytes(i * 7 % 251 for i in range(20000))
for n in range(count):
    name = "%02d - Band %d - Song %d.mp3" % (n % 99 + 1, n % 100, n)
    folder = os.path.join(v1, "%03d" % (n % 100))
    os.makedirs(folder, exist_ok=True)
    tag = (b"TAG" + field("Old %d" % n, 30) + field("Old band", 30) + field("Album", 30) + b"2001"
           + field("Comment", 28) + b"\0" + bytes([1]) + bytes([17]))
    open(os.path.join(folder, name), "wb").write(audio + tag)
    if n < count // 5:
        folder = os.path.join(v2, "%03d" % (n % 100))
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        open(path, "wb").write(audio)
        t = ID3(); t.add(TIT2(encoding=1, text="Old %d" % n)); t.add(TPE1(encoding=1, text="Old band"))
        t.add(APIC(encoding=0, mime="image/jpeg", type=3, desc="", data=cover))
        t.save(path, v2_version=3, v1=2)
PY

median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
TIMEFORMAT='%3R'
# run SET JOURNAL: one timed name2tag on a fresh copy of SET; JOURNAL True or False.
run() {
    rm -rf "$work/t" "$work/s" && cp -a "$work/$1" "$work/t" && mkdir "$work/s" && sync -f "$work"
    "$cli" --settings-dir "$work/s" options set tagjournal_Checked "$2" >/dev/null
    { time "$cli" --settings-dir "$work/s" name2tag --pattern '%N - %K - %S' --yes -r "$work/t" >/dev/null 2>"$work/err"; } 2>&1
}
for set in v1 v2; do
    on=() off=()
    for ((r = 0; r < rounds; r++)); do
        on+=("$(run $set True)")
        off+=("$(run $set False)")
    done
    n=$(find "$work/$set" -name '*.mp3' | wc -l)
    run $set True >/dev/null
    bytes=$(stat -c %s "$work/s/mp3quillbeck-tags.log")
    "$cli" --settings-dir "$work/s" undo >/dev/null
    if diff -r "$work/$set" "$work/t" >/dev/null; then check="every file back byte for byte"; else check="UNDO DIFFERS"; fi
    m_on=$(median "${on[@]}")
    m_off=$(median "${off[@]}")
    printf '%s: %d files, median of %d: journal on %s s, off %s s, ratio %s; journal %d bytes per file; undo: %s\n' \
        "$set" "$n" "$rounds" "$m_on" "$m_off" "$(echo "scale=2; $m_on / $m_off" | bc -l)" $((bytes / n)) "$check"
done
