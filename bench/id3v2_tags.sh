#!/usr/bin/env bash
# ID3v2 tags over 10,000 MP3 files in 100 folders (1 s of real MPEG audio
# each, ID3v2.3 in UTF-16, a 20 KB cover on every 10th, ID3v1 on every 7th),
# side by side in one run:
#   tags show -r                      vs  mid3v2 -l, eyeD3, and a C++ loop that reads
#                                         each tag in two reads and parses it with
#                                         TagLib (floor)
#   tag2name --pattern '%K - %S' -y   vs  a python3 mutagen loop (read, os.rename), and
#                                         the C++ loop reading and renaming (floor)
#   name2tag --pattern '%N - %K - %S' vs  a python3 mutagen loop, and mid3v2 once per
#                                         file (as a user would run it; timed on a
#                                         subset and scaled)
# Figures are medians over the rounds, wall time and processor time (user +
# system, every core). Writing jobs run on a fresh copy each round. Every job
# is checked afterwards against what was written. mid3v2 and eyeD3 are
# benchmark peers only; eyeD3 is installed here when missing.
# Usage: nice -n 19 bench/id3v2_tags.sh [FILES] [ROUNDS] [MID3V2_FILES]
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-10000}
rounds=${2:-5}
per_file=${3:-200}
py=/usr/bin/python3 # mutagen, mid3v2 and eyeD3 come with the system Python
renice -n 19 -p $$ >/dev/null || true

if ! command -v eyeD3 >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends eyed3 >/dev/null ||
        echo "eyeD3 could not be installed; its row is left out" >&2
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build-bench --target mp3quillbeck-cli >/dev/null
cli=$PWD/build-bench/mp3quillbeck-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++17 -o "$work/floor" bench/id3v2_floor.cpp $(pkg-config --cflags --libs taglib)

ffmpeg -v error -f lavfi -i "sine=frequency=440:duration=1" -ac 1 -ar 44100 -c:a libmp3lame -b:a 64k \
    -id3v2_version 0 -write_xing 0 -map_metadata -1 "$work/tone.mp3"

# Folders "NNN Album", files "NN - Artist - Take NNNNN.mp3". The tag's title
# differs from the name's, so that every job changes something. What was
# written goes to manifest.json for the checks.
"$py" - "$work/base" "$files" "$work/tone.mp3" "$work/manifest.json" <<'PY'
import io, json, os, sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TYER, TRCK, TCON, COMM, APIC
root, count, tone, manifest = sys.argv[1], int(sys.argv[2]), open(sys.argv[3], "rb").read(), sys.argv[4]
artists = ["Björk", "Motörhead", "Sigur Rós", "Кино", "坂本龍一", "The Beatles", "Zoë Keating", "Ólafur Arnalds"]
words = ["Café Song", "Naïve", "Straße", "Ночь", "夜明け", "Plain Title"]
# As written, and the genre name the table gives ("-" for one it does not know).
genres = [("(17)", "Rock"), ("Jazz", "Jazz"), ("(8)", "Jazz"), ("Chiptune", "-"), ("Electronic", "Electronic")]
cover = b"\xff\xd8\xff\xe0" + bytes(i * 7 % 251 for i in range(20000))
files = {}
for n in range(count):
    rel_folder = "%03d Album" % (n // 100)
    os.makedirs(os.path.join(root, rel_folder), exist_ok=True)
    track = n % 100 + 1
    artist = artists[n % len(artists)]
    e = dict(title="%s %05d" % (words[n % len(words)], n), artist=artist, album="Album %03d" % (n // 100),
             year=str(1970 + n % 50), track=str(track), comment="Comment %d" % n,
             genre=genres[n % len(genres)][1], cover=n % 10 == 0, id3v1=n % 7 == 0)
    t = ID3()
    t.add(TIT2(encoding=1, text=e["title"]))
    t.add(TPE1(encoding=1, text=artist))
    t.add(TALB(encoding=1, text=e["album"]))
    t.add(TYER(encoding=1, text=e["year"]))
    t.add(TRCK(encoding=1, text="%d/100" % track))
    t.add(TCON(encoding=1, text=genres[n % len(genres)][0]))
    t.add(COMM(encoding=1, lang="eng", desc="", text=e["comment"]))
    if e["cover"]:
        t.add(APIC(encoding=0, mime="image/jpeg", type=3, desc="", data=cover))
    out = io.BytesIO(tone)
    t.save(out, v2_version=3, v1=2 if e["id3v1"] else 0)
    rel = "%s/%02d - %s - Take %05d.mp3" % (rel_folder, track, artist, n)
    with open(os.path.join(root, rel), "wb") as f:
        f.write(out.getvalue())
    files[rel] = e
json.dump(files, open(manifest, "w"))
PY

# The checks, each printing what it found and failing on a mismatch.
cat >"$work/check.py" <<'PY'
import json, os, re, sys
from mutagen.id3 import ID3
manifest = json.load(open(sys.argv[1]))
job, args = sys.argv[2], sys.argv[3:]
bad = []
def mismatch(what):
    if len(bad) < 5:
        print("  mismatch:", what, file=sys.stderr)
    bad.append(what)
def name_parts(rel):
    m = re.match(r"(.*)/(\d+) - (.*?) - (.*)\.mp3$", rel)
    return m.group(1), int(m.group(2)), m.group(3), m.group(4)

if job == "show":  # tags show: one block per file, the values as written
    prefix, blocks, path = args[1].rstrip("/") + "/", {}, None
    for line in open(args[0], encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.startswith("  "):
            path = line[len(prefix):] if line.startswith(prefix) else line
            blocks[path] = {}
        elif ": " in line or line.endswith(":"):
            k, _, v = line.strip().partition(":")
            blocks[path][k] = v.strip()
    for rel, e in manifest.items():
        b = blocks.get(rel)
        if b is None:
            mismatch(rel + ": no block")
            continue
        for k in ("title", "artist", "album", "year", "track", "comment"):
            if b.get(k) != e[k]:
                mismatch("%s: %s %r, written %r" % (rel, k, b.get(k), e[k]))
        if b.get("genre", "").split(" ", 1)[-1] != e["genre"]:
            mismatch("%s: genre %r, written %r" % (rel, b.get("genre"), e["genre"]))
        if ("ID3v2.3" in b.get("tags", "")) != True or ("ID3v1" in b.get("tags", "")) != e["id3v1"]:
            mismatch("%s: tags %r" % (rel, b.get("tags")))
    print("%d blocks" % len(blocks))
    if len(blocks) != len(manifest):
        mismatch("%d blocks for %d files" % (len(blocks), len(manifest)))
elif job == "floor":  # the floor's "path<TAB>title<TAB>artist" lines
    prefix, n = args[1].rstrip("/") + "/", 0
    for line in open(args[0], encoding="utf-8"):
        path, title, artist = line.rstrip("\n").split("\t")
        e = manifest.get(path[len(prefix):])
        n += 1
        if not e or (e["title"], e["artist"]) != (title, artist):
            mismatch("%s: %r %r" % (path, title, artist))
    print("%d lines" % n)
    if n != len(manifest):
        mismatch("%d lines for %d files" % (n, len(manifest)))
elif job == "count":  # lines of a peer's output that start with a marker
    n = sum(1 for line in open(args[0], encoding="utf-8", errors="replace") if line.startswith(args[1]))
    print("%d x %r" % (n, args[1]))
    if n != int(args[2]):
        mismatch("%d for %s files" % (n, args[2]))
elif job == "names":  # tag2name: every file now named "artist - title.mp3"
    tree = args[0]
    have = {os.path.relpath(os.path.join(d, f), tree) for d, _, fs in os.walk(tree) for f in fs}
    want = {"%s/%s - %s.mp3" % (rel.split("/")[0], e["artist"], e["title"]) for rel, e in manifest.items()}
    for x in sorted(have - want)[:3] + sorted(want - have)[:3]:
        mismatch(x)
    print("%d of %d files renamed as expected" % (len(have & want), len(want)))
    if have != want:
        mismatch("%d unexpected names" % len(have - want))
elif job == "tags":  # name2tag: title, artist, track from the name; cover and audio kept
    tree, version, limit = args[0], int(args[1]), int(args[2])
    tone = open(args[3], "rb").read()
    rels = sorted(manifest)[:limit]
    listed = sum(len(fs) for _, _, fs in os.walk(tree))
    dropped = {}
    for rel in rels:
        e, path = manifest[rel], os.path.join(tree, rel)
        _, number, artist, title = name_parts(rel)
        t = ID3(path)
        got = (str(t.get("TIT2")), str(t.get("TPE1")), int(str(t.get("TRCK", "0")).split("/")[0] or 0))
        if got != (title, artist, number):
            mismatch("%s: %r" % (rel, got))
        if t.version[1] != version:
            mismatch("%s: ID3v2.%d" % (rel, t.version[1]))
        if bool(t.getall("APIC")) != e["cover"]:
            mismatch("%s: cover %s" % (rel, "gone" if e["cover"] else "added"))
        for frame in ("TALB", "COMM", "TYER", "TCON"):
            if not t.getall(frame) and not (frame == "TYER" and t.getall("TDRC")):
                dropped[frame] = dropped.get(frame, 0) + 1
        data = open(path, "rb").read()
        if data[t.size:t.size + len(tone)] != tone:  # t.size counts header and padding
            mismatch("%s: audio changed" % rel)
    print("%d files checked, %d in the tree%s" % (len(rels), listed, "".join(
        "; %s gone from %d" % kv for kv in sorted(dropped.items()))))
    if listed != len(manifest):
        mismatch("%d files in the tree for %d" % (listed, len(manifest)))
if bad:
    print("  %d mismatches" % len(bad), file=sys.stderr)
    sys.exit(1)
PY

# The peers' loops.
cat >"$work/tag2name.py" <<'PY'
import os, sys
from mutagen.id3 import ID3
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        if name.lower().endswith(".mp3"):
            t = ID3(os.path.join(folder, name))
            new = ("%s - %s.mp3" % (t["TPE1"], t["TIT2"])).replace("/", "_")
            os.rename(os.path.join(folder, name), os.path.join(folder, new))
PY
# Like name2tag, which writes an ID3v1 tag to every file (v1=2). With
# "fsync", each file is also flushed to disk, as name2tag's safe copy is
# before it replaces the file.
cat >"$work/name2tag.py" <<'PY'
import os, re, sys
flush = sys.argv[2:] == ["fsync"]
from mutagen.id3 import ID3, TIT2, TPE1, TRCK
pattern = re.compile(r"(\d+) - (.*?) - (.*)\.mp3$")
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        m = pattern.match(name)
        if not m:
            continue
        path = os.path.join(folder, name)
        t = ID3(path)
        old = str(t.get("TRCK", ""))
        count = old[old.find("/"):] if "/" in old else ""  # "7/12" keeps its "/12"
        t.setall("TRCK", [TRCK(encoding=1, text=str(int(m[1])) + count)])
        t.setall("TPE1", [TPE1(encoding=1, text=m[2])])
        t.setall("TIT2", [TIT2(encoding=1, text=m[3])])
        t.save(path, v2_version=3, v1=2)
        if flush:
            fd = os.open(path, os.O_RDONLY)
            os.fsync(fd)
            os.close(fd)
PY

cd "$work/base"
mapfile -t rel < <(find . -name '*.mp3' -printf '%P\n' | sort)
n=${#rel[@]}
[ "$per_file" -le "$n" ] || per_file=$n
cd - >/dev/null

TIMEFORMAT='%3R %3U %3S'
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
# timed PREP CMD...: median "WALL CPU" of CMD over the rounds, PREP run
# untimed before each; the last round's output stays in out, err and rc.
timed() {
    local prep=$1 r w c walls=() cpus=()
    shift
    for ((r = 0; r < rounds; r++)); do
        $prep
        echo 0 >"$work/rc"
        { time "$@" >"$work/out" 2>"$work/err" || echo $? >"$work/rc"; } 2>"$work/time"
        read -r w c < <(awk '{ print $1, $2 + $3 }' "$work/time")
        walls+=("$w")
        cpus+=("$c")
    done
    echo "$(median "${walls[@]}") $(median "${cpus[@]}")"
}
# Fresh trees: hard links do for renames; tag writers need copies, since
# mutagen writes in place. Synced, so that writing the copy back does not
# fall into the next timing.
links() { rm -rf "$work/t" "$work/settings" && cp -al "$work/base" "$work/t" && mkdir "$work/settings"; }
copies() { rm -rf "$work/t" "$work/settings" && cp -a "$work/base" "$work/t" && mkdir "$work/settings" && sync -f "$work"; }
in_dir() { (cd "$1" && shift && "$@"); }
failed=0
check() {
    local what=$1 said rc=0
    shift
    if [ "$(cat "$work/rc")" != 0 ]; then
        echo "$what: exit status $(cat "$work/rc"); stderr: $(head -c 300 "$work/err")" >&2
        failed=1
    fi
    said=$("$py" "$work/check.py" "$work/manifest.json" "$@" 2>&1) || rc=$?
    printf '%-28s %s\n' "checked $what:" "$(echo "$said" | tr '\n' ' ')"
    [ "$rc" = 0 ] || failed=1
}
none() { :; }

# CMD with every file as argument, run in the tree: one process for all;
# xargs only when the list outgrows the argument space (then CMD starts
# more than once).
if [ "$(printf '%s\0' "${rel[@]}" | wc -c)" -lt $(($(getconf ARG_MAX) / 2)) ]; then
    on_all() { in_dir "$work/base" "$@" "${rel[@]}"; }
    how="all files in one call"
else
    on_all() { printf '%s\0' "${rel[@]}" | in_dir "$work/base" xargs -0 "$@"; }
    how="files through xargs"
fi

echo "$n files in $(find "$work/base" -mindepth 1 -type d | wc -l) folders, $(du -sm "$work/base" | cut -f1) MB; median of $rounds rounds"
"$cli" --settings-dir "$work/settings" tags show -r "$work/base" >/dev/null 2>&1 || true # warm the caches
read -r w_show c_show < <(timed none "$cli" --settings-dir "$work/settings" tags show -r "$work/base")
check "tags show" show "$work/out" "$work/base"
# The program reads on one thread per core; the floor and the peers on one.
read -r w_one c_one < <(timed none taskset -c 0 "$cli" --settings-dir "$work/settings" tags show -r "$work/base")
read -r w_mid c_mid < <(timed none on_all "$py" /usr/bin/mid3v2 -l)
check "mid3v2 -l" count "$work/out" "IDv2 tag info for" "$n"
w_eye=- c_eye=-
if command -v eyeD3 >/dev/null; then
    read -r w_eye c_eye < <(timed none on_all eyeD3 --no-color)
    check "eyeD3" count "$work/out" "title:" "$n"
fi
read -r w_fs c_fs < <(timed none "$work/floor" show "$work/base")
check "floor show" floor "$work/out" "$work/base"

read -r w_t2n c_t2n < <(timed links "$cli" --settings-dir "$work/settings" tag2name --pattern '%K - %S' -r --yes "$work/t")
check "tag2name" names "$work/t"
read -r w_pyr c_pyr < <(timed links "$py" "$work/tag2name.py" "$work/t")
check "python rename loop" names "$work/t"
read -r w_fr c_fr < <(timed links "$work/floor" rename "$work/t")
check "floor rename" names "$work/t"

read -r w_n2t c_n2t < <(timed copies "$cli" --settings-dir "$work/settings" name2tag --pattern '%N - %K - %S' --yes -r "$work/t")
# Names whose artist Windows-1252 cannot hold are noted on stderr; not a failure.
check "name2tag" tags "$work/t" 3 "$n" "$work/tone.mp3"
read -r w_pyt c_pyt < <(timed copies "$py" "$work/name2tag.py" "$work/t")
check "python tag loop" tags "$work/t" 3 "$n" "$work/tone.mp3"
read -r w_pyf c_pyf < <(timed copies "$py" "$work/name2tag.py" "$work/t" fsync)
check "python tag loop + fsync" tags "$work/t" 3 "$n" "$work/tone.mp3"
mid3v2_each() {
    local f b rest
    for f in "${rel[@]:0:per_file}"; do
        b=${f##*/}
        b=${b%.mp3}
        rest=${b#* - }
        "$py" /usr/bin/mid3v2 -T "${b%% - *}" -a "${rest%% - *}" -t "${rest#* - }" "$work/t/$f"
    done
}
read -r w_mpf c_mpf < <(timed copies mid3v2_each)
check "mid3v2 per file" tags "$work/t" 4 "$per_file" "$work/tone.mp3"
scale() { echo "scale=2; $1 * $n / $per_file" | bc -l; }
w_mpf=$(scale "$w_mpf") c_mpf=$(scale "$c_mpf")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == "-" || b <= 0) print "-"; else printf(a / b < 0.1 ? "%.3f\n" : "%.2f\n", a / b) }'; }
secs() { if [ "$1" = - ]; then echo -; else printf '%.2f' "$1"; fi; }
printf '\n%-50s %8s %8s %15s %8s\n' "$n files, median of $rounds" "wall s" "cpu s" "ours/peer wall" "cpu"
row() { printf '%-50s %8s %8s %15s %8s\n' "$1" "$(secs "$2")" "$(secs "$3")" "${4:+$(ratio "$4" "$2")}" "${5:+$(ratio "$5" "$3")}"; }
row "tags show -r (mp3quillbeck-cli)" "$w_show" "$c_show"
row "  the same on one core" "$w_one" "$c_one" "$w_show" "$c_show"
row "  mid3v2 -l, $how" "$w_mid" "$c_mid" "$w_show" "$c_show"
row "  eyeD3, $how" "$w_eye" "$c_eye" "$w_show" "$c_show"
row "  C++ TagLib loop, 2 reads a file (floor)" "$w_fs" "$c_fs" "$w_show" "$c_show"
row "tag2name --pattern '%K - %S' -r --yes" "$w_t2n" "$c_t2n"
row "  python3 mutagen loop, read + os.rename" "$w_pyr" "$c_pyr" "$w_t2n" "$c_t2n"
row "  C++ TagLib loop, read + rename (floor)" "$w_fr" "$c_fr" "$w_t2n" "$c_t2n"
row "name2tag --pattern '%N - %K - %S' -r" "$w_n2t" "$c_n2t"
row "  python3 mutagen loop, one process" "$w_pyt" "$c_pyt" "$w_n2t" "$c_n2t"
row "  the same with an fsync per file" "$w_pyf" "$c_pyf" "$w_n2t" "$c_n2t"
row "  mid3v2 per file ($per_file timed, scaled)" "$w_mpf" "$c_mpf" "$w_n2t" "$c_n2t"
[ "$failed" = 0 ] || { echo "some checks failed (see above)" >&2; exit 1; }
