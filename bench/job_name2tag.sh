#!/usr/bin/env bash
# Tagging from names:
#   ours:   mp3quillbeck-cli name2tag --pattern '%N - %K - %S' -r --yes (tag journal written)
#   peer:   id3tool, one call per file (no Debian tool tags from a name pattern)
#   floor:  a C walk that opens each file once, preads and pwrites its
#           128-byte tag (bench/tag_write_floor.c)
#   guard:  the same C loop writing a record ahead of each change, as an
#           undoable batch must (FLOOR_RECORD, bench/floor_walk.h)
# id3tool starts a process per file: give it fewer rounds at 100,000 files
# with PEER_ROUNDS (default: every round).
# Usage: bench/job_name2tag.sh [FILES] [FOLDERS] [ROUNDS]
job="name to tag"
copy=full
sides=(ours peer floor guard)
label_ours="mp3quillbeck-cli name2tag -r --yes"
label_peer="id3tool per file"
label_floor="C loop (open, pread, pwrite)"
label_guard="C loop, record ahead (head, pread, pwrite)"
rounds_peer=${PEER_ROUNDS:-}
cmd_ours() { "$CLI" --settings-dir "$2" name2tag --pattern '%N - %K - %S' -r --yes "$1"; }
cmd_peer() {
    find "$1" -name '*.mp3' -print0 | xargs -0 sh -c 'for f; do
        b=${f##*/}; b=${b%.mp3}; t=${b#* - }; a=${t%% - *}; t=${t#* - }
        id3tool -t "$t" -r "$a" -c "${b%% *}" "$f"; done' sh
}
cmd_floor() { "$work/tag_write_floor" "$1"; }
cmd_guard() { FLOOR_RECORD="$2/record" "$work/tag_write_floor" "$1"; }
check() { # every tag's title is the last part of the file's name
    python3 - "$1" <<'PY'
import os, sys
bad = 0
for d, _, names in os.walk(sys.argv[1]):
    for n in names:
        with open(os.path.join(d, n), "rb") as f:
            f.seek(-128, 2)
            tag = f.read(128)
        title = tag[3:33].rstrip(b"\0 ").decode("latin-1")
        if tag[:3] != b"TAG" or not n[:-4].endswith(title) or not title:
            bad += 1
print("ok" if bad == 0 else "%d files not tagged from their names" % bad)
PY
}
check_ours() { check "$@"; }
check_peer() { check "$@"; }
check_floor() { check "$@"; }
check_guard() { check "$@"; }
. "$(dirname "$0")/batch_common.sh"
run_job
