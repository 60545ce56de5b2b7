#!/usr/bin/env bash
# The rename batch over files and folders:
#   ours:   mp3quillbeck-cli actions --replace Unterstriche:Leerzeichen -r --yes (undo log written)
#   peer:   find -depth -name '*_*' | perl rename -d 's/_/ /g' (Debian's rename)
#   floor:  a C walk renaming with renameat2 relative to each folder (bench/rename_walk_floor.c)
#   guard:  the same C loop writing a record ahead of each change, as an
#           undoable batch must (FLOOR_RECORD, bench/floor_walk.h)
# Usage: bench/job_rename.sh [FILES] [FOLDERS] [ROUNDS]
job="rename batch (files and folders)"
copy=link
sides=(ours peer floor guard)
label_ours="mp3quillbeck-cli actions -r --yes"
label_peer="find | rename -d 's/_/ /g'"
label_floor="C loop (renameat2 by folder)"
label_guard="C loop, record ahead (renameat2)"
cmd_ours() { "$CLI" --settings-dir "$2" actions --replace Unterstriche:Leerzeichen -r --yes "$1"; }
cmd_peer() { find "$1" -depth -name '*_*' -print0 | rename -0 -d 's/_/ /g'; }
cmd_floor() { "$work/rename_walk_floor" "$1"; }
cmd_guard() { FLOOR_RECORD="$2/record" "$work/rename_walk_floor" "$1"; }
check() { # no name with "_" left, every file still there
    local left total
    left=$(find "$1" -name '*_*' | wc -l)
    total=$(find "$1" -type f | wc -l)
    [ "$left" -eq 0 ] && [ "$total" -eq "$files" ] && echo ok || echo "$left names with _ left, $total files"
}
check_ours() { check "$@"; }
check_peer() { check "$@"; }
check_floor() { check "$@"; }
check_guard() { check "$@"; }
. "$(dirname "$0")/batch_common.sh"
run_job
