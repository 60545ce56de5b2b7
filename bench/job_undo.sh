#!/usr/bin/env bash
# Undo of the rename batch of job_rename.sh, with nothing older in the undo
# log and behind an older batch of OLDER_MB megabytes (default 8):
#   ours:   mp3quillbeck-cli undo
#   floor:  a C loop that reads the log's last batch, renames each pair back
#           with renameat2 and cuts the log (bench/undo_floor.c)
# There is no peer. Usage: [OLDER_MB=8] bench/job_undo.sh [FILES] [FOLDERS] [ROUNDS]
job="undo of the rename batch"
copy=link
sides=(ours floor ours_older floor_older)
label_ours="mp3quillbeck-cli undo"
label_floor="C loop (read log, renameat2, cut)"
label_ours_older="mp3quillbeck-cli undo, older log"
label_floor_older="C loop, older log"
older_mb=${OLDER_MB:-8}
older_log() { # an older batch of about older_mb megabytes, as the program writes it
    python3 - "$1" "$older_mb" <<'PY'
import sys
path, mb = sys.argv[1], int(sys.argv[2])
with open(path, "wb") as f:
    f.write(b"[01.01.2612:00:00/music/older_collection/]\r\n")
    i = 0
    while f.tell() < mb << 20:
        a = ("/music/older_collection/Some Artist %d - Album/%02d_some_artist_-_a_longer_track_title_%d.mp3" % (i // 12, i % 12, i)).encode()
        f.write(a + b"\r\n" + a.replace(b"_", b" ") + b"\r\n")
        i += 1
PY
}
prepare() {
    case "$side_now" in *older) cp "$work/older.log" "$2/mp3quillbeck.log" ;; esac
    "$CLI" --settings-dir "$2" actions --replace Unterstriche:Leerzeichen -r --yes "$1" >/dev/null
}
cmd_ours() { "$CLI" --settings-dir "$2" undo; }
cmd_floor() { "$work/undo_floor" "$2/mp3quillbeck.log"; }
cmd_ours_older() { cmd_ours "$@"; }
cmd_floor_older() { cmd_floor "$@"; }
check() { # every name back, the log as it was before the batch
    local left
    left=$(find "$1" -name '*_*' | wc -l)
    [ "$left" -gt 0 ] && [ "$(find "$1" -type f | wc -l)" -eq "$files" ] || { echo "names not back"; return; }
    diff -q <(cd "$1" && find . | sort) <(cd "$work/base" && find . | sort) >/dev/null || { echo "tree differs"; return; }
    case "$side_now" in
    *older) cmp -s "$2/mp3quillbeck.log" "$work/older.log" && echo ok || echo "older batch changed" ;;
    *) [ ! -s "$2/mp3quillbeck.log" ] && echo ok || echo "log left" ;;
    esac
}
check_ours() { check "$@"; }
check_floor() { check "$@"; }
check_ours_older() { check "$@"; }
check_floor_older() { check "$@"; }
. "$(dirname "$0")/batch_common.sh"
older_log "$work/older.log"
run_job
