#!/usr/bin/env bash
# Renaming from tags and tagging from names over 10,000 files in 800
# folders, side by side in one run:
#   tag2name --yes (undo log written)   vs  mp3info -p piped into a perl rename loop
#                                        vs  a C loop that reads each tag and renames (floor)
#   name2tag                            vs  id3tool, one call per file (the fastest Debian
#                                           tag writer for these fields)
# Every run renames a fresh hard-linked copy of the tree. mp3info and id3tool
# are benchmark peers only and are installed here when missing.
# Usage: bench/tag_names.sh [FILES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-10000}
rounds=${2:-3}

for tool in mp3info id3tool; do
    if ! command -v $tool >/dev/null; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $tool
    fi
done
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
cli=$PWD/build-bench/mp3quillbeck-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" bench/tag2name_floor.c

# 800 folders "Artist N-Album N (2001)", files "TT Title N.mp3" with an
# ID3v1.1 tag whose fields differ from the name.
python3 - "$work/base" "$files" <<'PY'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
audio = bytes((0xF0 + i % 7) for i in range(3000))
field = lambda s, w: s.encode()[:w].ljust(w, b"\0")
for n in range(count):
    folder = os.path.join(root, "Artist %d-Album %d (2001)" % (n % 800, n % 800))
    os.makedirs(folder, exist_ok=True)
    track = n // 800 + 1
    tag = (b"TAG" + field("Song %d" % n, 30) + field("Band %d" % (n % 800), 30) + field("Album", 30) + b"2001"
           + field("Comment", 28) + b"\0" + bytes([track]) + bytes([17]))
    with open(os.path.join(folder, "%02d Title %d.mp3" % (track, n)), "wb") as f:
        f.write(audio + tag)
PY
mapfile -t rel < <(cd "$work/base" && find . -name '*.mp3' | sort)
TIMEFORMAT='%3R'
# best WALL over the rounds of: a fresh copy, then CMD run inside it.
best() {
    local b=999999 r t
    for ((r = 0; r < rounds; r++)); do
        rm -rf "$work/t" "$work/settings"
        cp -al "$work/base" "$work/t"
        mkdir -p "$work/settings"
        t=$( { time (cd "$work/t" && "$@" >/dev/null 2>&1); } 2>&1 )
        b=$(echo "if ($t < $b) $t else $b" | bc -l)
    done
    echo "$b"
}
perl_loop='chomp; my ($o, $n) = split /\t/; my ($d) = $o =~ m{^(.*/)}; rename $o, $d . $n or warn "$o: $!\n";'
t_cli=$(best "$cli" --settings-dir "$work/settings" tag2name --pattern '%T - %K - %S' --yes "${rel[@]}")
t_pipe=$(best sh -c 'mp3info -p "%F\t%02n - %a - %t.mp3\n" "$@" | perl -ne "$0"' "$perl_loop" "${rel[@]}")
t_floor=$(best "$work/floor" "${rel[@]}")
t_n2t=$(best "$cli" --settings-dir "$work/settings" name2tag --preset 'Normal Album' --yes "${rel[@]}")
t_id3=$(best sh -c 'for f; do id3tool -t "x" -r "Artist" -a "Album" -y 2001 -c 1 "$f"; done' sh "${rel[@]}")

rate() { echo "scale=0; ${#rel[@]} / $1" | bc -l; }
ratio() { echo "scale=2; $1 / $2" | bc -l; }
printf '%-44s %8s %10s\n' "${#rel[@]} files in 800 folders" "wall s" "files/s"
row() { printf '%-44s %8s %10s\n' "$1" "$2" "$(rate "$2")"; }
row "mp3quillbeck-cli tag2name --yes" "$t_cli"
row "mp3info -p | perl rename" "$t_pipe"
row "C loop: read tag, rename (floor)" "$t_floor"
row "mp3quillbeck-cli name2tag --preset" "$t_n2t"
row "id3tool per file" "$t_id3"
printf 'tag2name / pipeline: %s   tag2name / floor: %s   name2tag / id3tool: %s\n' \
    "$(ratio "$t_cli" "$t_pipe")" "$(ratio "$t_cli" "$t_floor")" "$(ratio "$t_n2t" "$t_id3")"
