#!/usr/bin/env bash
# Drives the shell completions of mp3quillbeck-cli as each shell would:
# bash through COMP_WORDS, COMP_CWORD and COMPREPLY; zsh with the completion
# system's offering functions replaced by ones that print what they are
# given; fish through "complete -C". Each case is a command line and the
# words that must be offered for its last word.
#
#   drive-completions.sh CLI BASH_FILE ZSH_FILE FISH_FILE
set -euo pipefail
cli=$(realpath "$1") bash_file=$(realpath "$2") zsh_file=$(realpath "$3") fish_file=$(realpath "$4")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch 'a b.mp3' list.rex
mkdir sub

# Line (the last word after the last blank, empty when it ends in one) and
# the words expected, separated by commas.
cases=(
    "mp3quillbeck-cli ta|tag2name,tags"
    "mp3quillbeck-cli --codepage KOI8-R ac|actions"
    "mp3quillbeck-cli --settings-dir |sub"
    "mp3quillbeck-cli --id3v2 |always,existing,never"
    "mp3quillbeck-cli tags |genres,remove,show,write"
    "mp3quillbeck-cli tags remove |all,id3v1,id3v2,lyrics3"
    "mp3quillbeck-cli tags remove id3v1 |a b.mp3,list.rex,sub"
    "mp3quillbeck-cli tags write --ti|--title"
    "mp3quillbeck-cli tags write --title |"
    "mp3quillbeck-cli actions --case |lower,sentence,upper,words"
    "mp3quillbeck-cli actions --co|--codepage,--collapse-spaces"
    "mp3quillbeck-cli actions --dry-run a|a b.mp3"
    "mp3quillbeck-cli regex --file |list.rex,sub"
    "mp3quillbeck-cli regex --pair x |"
    "mp3quillbeck-cli regex --pair x y |a b.mp3,list.rex,sub"
    "mp3quillbeck-cli playlist write --output l|list.rex"
    "mp3quillbeck-cli info -- --|"
)

# Each shell runs every line in one process (a shell's start is the slow
# part) and prints "@" before the words offered for each.
offered_by_bash() {
    bash --norc --noprofile -c '
        source "$1"
        complete -p mp3quillbeck-cli >/dev/null || exit 1
        shift
        for line; do
            echo @
            read -r -a COMP_WORDS <<<"$line"
            [[ $line == *" " ]] && COMP_WORDS+=("")
            COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
            COMPREPLY=()
            _mp3quillbeck_cli
            printf "%s\n" "${COMPREPLY[@]}"
        done' _ "$bash_file" "$@"
}

offered_by_zsh() {
    zsh -f -c '
        fpath=("${1:h}" $fpath)
        autoload -Uz _mp3quillbeck-cli
        # What the completion system would offer, filtered by the word typed.
        compadd() { [[ $1 == -- ]] && shift; local w; for w; do [[ $w == ${PREFIX}* ]] && print -r -- $w; done; true; }
        _describe() { local w; for w in ${(P)2}; do w=${w%%:*}; [[ $w == ${PREFIX}* ]] && print -r -- $w; done; true; }
        _files() {
            local -a f
            case $1 in
                -/) f=(${PREFIX}*(N/)) ;;
                -g) f=(${PREFIX}*(N/) ${PREFIX}${~2}(N)) ;;
                *) f=(${PREFIX}*(N)) ;;
            esac
            print -rl -- $f
        }
        _message() { :; }
        shift
        for line; do
            print @
            words=(${=line})
            [[ $line == *" " ]] && words+=("")
            CURRENT=${#words}
            PREFIX=${words[-1]}
            _mp3quillbeck-cli
        done
        true' _ "$zsh_file" "$@"
}

offered_by_fish() {
    fish --no-config -c 'source $argv[1]; for line in $argv[2..-1]; echo @; complete -C $line; end' \
        "$fish_file" "$@" | cut -f1 | sed 's#/$##'
}

failures=0
# check SHELL HOW LINE=WANT...: HOW is "exactly" or "among" (the words
# wanted are offered, maybe with others).
check() {
    local shell=$1 how=$2
    shift 2
    local -a lines=() wants=() got=()
    local c
    for c; do
        lines+=("${c%%|*}")
        wants+=("${c#*|}")
    done
    local answer
    answer=$("offered_by_$shell" "${lines[@]}") || answer="(the shell failed)"
    # One comma-separated, sorted list of words per line.
    local -a raw=()
    local n=-1 word
    while IFS= read -r word; do
        if [[ $word == @ ]]; then
            n=$((n + 1))
            raw[n]=""
        elif ((n >= 0)) && [[ -n $word ]]; then
            raw[n]+="$word"$'\n'
        fi
    done <<<"$answer"
    for ((n = 0; n < ${#lines[@]}; n++)); do
        got[n]=$(printf '%s' "${raw[n]-}" | sort -u | paste -sd, -)
    done
    local i ok w
    for i in "${!lines[@]}"; do
        ok=1
        if [[ $how == exactly ]]; then
            [[ ${got[i]-} == "${wants[i]}" ]] || ok=0
        else
            IFS=, read -r -a words <<<"${wants[i]}"
            for w in "${words[@]}"; do
                [[ ",${got[i]-}," == *",$w,"* ]] || ok=0
            done
        fi
        if ((ok == 0)); then
            echo "$shell: '${lines[i]}' offers '${got[i]-}', expected $how '${wants[i]}'"
            failures=$((failures + 1))
        fi
    done
}

# Every command of the program is offered, and nothing else.
commands=$(ASAN_OPTIONS=detect_leaks=0 "$cli" --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }' | sort | paste -sd, -)
cases+=("mp3quillbeck-cli |$commands")

check bash exactly "${cases[@]}"
check zsh exactly "${cases[@]}"
# fish adds the paths wherever a command takes them.
check fish among "${cases[@]}"

if ((failures > 0)); then
    echo "$failures completion cases failed"
    exit 1
fi
echo "bash, zsh and fish complete ${#cases[@]} cases, every command among them"
