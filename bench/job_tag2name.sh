#!/usr/bin/env bash
# Renaming from tags:
#   ours:   mp3quillbeck-cli tag2name --pattern '%T - %K - %S' -r --yes (undo log written)
#   peer:   mp3info -p piped into a perl rename loop
#   floor:  a C walk that reads each tag with one pread and renames relative
#           to the folder (bench/tag2name_walk_floor.c)
#   guard:  the same C loop writing a record ahead of each change, as an
#           undoable batch must (FLOOR_RECORD, bench/floor_walk.h)
# Usage: bench/job_tag2name.sh [FILES] [FOLDERS] [ROUNDS]
job="tag to name"
copy=link
sides=(ours peer floor guard)
label_ours="mp3quillbeck-cli tag2name -r --yes"
label_peer="mp3info -p | perl rename"
label_floor="C loop (pread, renameat2)"
label_guard="C loop, record ahead (pread, renameat2)"
perl_loop='chomp; my ($o, $n) = split /\t/; my ($d) = $o =~ m{^(.*/)}; rename $o, $d . $n or warn "$o: $!\n";'
cmd_ours() { "$CLI" --settings-dir "$2" tag2name --pattern '%T - %K - %S' -r --yes "$1"; }
cmd_peer() {
    find "$1" -name '*.mp3' -print0 | xargs -0 mp3info -p "%F\t%02n - %a - %t.mp3\n" | perl -ne "$perl_loop"
}
cmd_floor() { "$work/tag2name_walk_floor" "$1"; }
cmd_guard() { FLOOR_RECORD="$2/record" "$work/tag2name_walk_floor" "$1"; }
check() { # every file named after its tag: "TT - Band F - Song N.mp3"
    local named
    named=$(find "$1" -type f -name '[0-9][0-9] - Band * - Song *.mp3' | wc -l)
    [ "$named" -eq "$files" ] && echo ok || echo "$named of $files named from their tags"
}
check_ours() { check "$@"; }
check_peer() { check "$@"; }
check_floor() { check "$@"; }
check_guard() { check "$@"; }
. "$(dirname "$0")/batch_common.sh"
run_job
