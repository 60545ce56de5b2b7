# bash completion for mp3quillbeck-cli                      -*- shell-script -*-
# Written by tools/cli-docs.py from the help texts of mp3quillbeck-cli; do not edit.

# What follows an option of a command: "N KIND [WORDS]", N words of the KIND
# text, file (WORDS: the name's ending), dir or choices (WORDS: the choices).
_mp3quillbeck_cli_takes()
{
    case "$1:$2" in
        *:--settings-dir|tag2name:--to) echo '1 dir' ;;
        *:--id3v2) echo '1 choices existing always never' ;;
        *:--id3v2-version|*:--id3v1|*:--codepage|actions:--replace|actions:--space-before-capitals|\
        actions:--add|actions:--pad-separators|actions:--mask|cddb:--match|cddb:--year|cddb:--genre|\
        cddb:--comment|cddb:--mask|cddb:--server|discid:--mask|favourites:--group|info:--mask|\
        joliet:--mask|name2tag:--pattern|name2tag:--preset|name2tag:--lock|name2tag:--mask|\
        names-from:--entry|names-from:--mask|regex:--mask|report:--mask|script:--from|script:--to|\
        script:--actions|script:--mask|strip-wav:--mask|tag2name:--pattern|tag2name:--mask|\
        tags:--mask|tags:--title|tags:--artist|tags:--album|tags:--year|tags:--comment|tags:--track|\
        tags:--genre|tags:--author|tags:--info|tags:--image|undo:--batches|version-check:--server) echo '1 text' ;;
        actions:--unbracket) echo '1 choices numbers all' ;;
        actions:--replace-first|actions:--replace-every|actions:--delete-at|actions:--insert-at|\
        cddb:--id|regex:--pair) echo '2 text' ;;
        actions:--case) echo '1 choices sentence words upper lower' ;;
        cddb:--cd|discid:--cd|playlist:--output|report:--output|tags:--lyrics-file) echo '1 file' ;;
        names-from:--kind) echo '1 choices text sfv cddb' ;;
        regex:--file) echo '1 file .rex' ;;
        script:--on) echo '1 choices source result' ;;
        script:--file) echo '1 file .oxn' ;;
        *) echo 0 ;;
    esac
}

_mp3quillbeck_cli_options()
{
    case "$1" in
        actions) echo '--remove-group --replace --cut-to-number --unbracket --front --collapse-spaces --pad-number --space-before-capitals --replace-first --replace-every --delete-at --insert-at --swap-artist-title --add --case --pad-separators -r --recursive --mask --dry-run -y --yes' ;;
        cddb) echo '--match --tags --id --dry-run --compilation --year --genre --comment --keep-folder --cd -r --recursive --mask --server --http -y --yes' ;;
        desktop) echo '--default' ;;
        discid) echo '--cd -r --mask --recursive' ;;
        favourites) echo '--group' ;;
        history) echo '' ;;
        info) echo '-r --mask --recursive' ;;
        joliet) echo '-r --mask --dry-run --yes --recursive -y' ;;
        language) echo '' ;;
        name2tag) echo '--pattern --preset --lock --playlist --only-untagged --dry-run --yes -r --mask --list-presets --recursive -y' ;;
        names-from) echo '--kind --number --add-mp3 --entry --keep-folder --tags --dry-run -r --recursive --mask -y --yes' ;;
        options) echo '--describe' ;;
        player) echo '' ;;
        playlist) echo '--output --append' ;;
        regex) echo '--pair --file -r --recursive --mask --dry-run -y --yes' ;;
        report) echo '--mask --output --yes -y' ;;
        script) echo '--from --to --actions --on --file -r --recursive --mask --dry-run -y --yes' ;;
        strip-wav) echo '--dry-run --yes -r --mask --recursive -y' ;;
        tag2name) echo '--pattern --to -r --mask --recursive --dry-run -y --yes' ;;
        tags) echo '-r --mask --title --artist --album --year --comment --track --genre --author --info --lyrics-file --image --recursive --dry-run -y --yes' ;;
        undo) echo '--batches' ;;
        version-check) echo '--server' ;;
        *) ;;
    esac
}

# The first word after a command that has several actions, and the words
# that may follow an action.
_mp3quillbeck_cli_actions()
{
    case "$1" in
        cddb) echo 'query name' ;;
        desktop) echo 'register unregister status' ;;
        favourites) echo 'list add remove' ;;
        language) echo 'list show set' ;;
        options) echo 'set' ;;
        player) echo 'play pause stop previous next' ;;
        playlist) echo 'write read' ;;
        tags) echo 'show write remove genres' ;;
        *) ;;
    esac
}

_mp3quillbeck_cli_action_choices()
{
    case "$1" in
        tags:remove) echo 'all id3v2 lyrics3 id3v1' ;;
        *) ;;
    esac
}

# Reads the words before the cursor: global options and their values, the
# command, its action, and the command's options with their values. Prints
# "COMMAND ACTION OPTION PENDING AFTER_ACTION ONLY_PATHS" ("-" for a word not
# given): PENDING values of OPTION are still to come, AFTER_ACTION words
# followed the action, and ONLY_PATHS is 1 behind "--".
_mp3quillbeck_cli_state()
{
    local command=- action=- option=- pending=0 after_action=0 only_paths=0 word row
    for word; do
        if ((pending > 0)); then
            pending=$((pending - 1))
            continue
        fi
        if ((only_paths == 0)) && [[ $word == -* ]]; then
            if [[ $word == -- ]]; then
                only_paths=1
                continue
            fi
            option=$word
            row=$(_mp3quillbeck_cli_takes "$command" "$word")
            pending=${row%% *}
            continue
        fi
        if [[ $command == - ]]; then
            command=$word
        elif [[ $action == - && -n $(_mp3quillbeck_cli_actions "$command") ]]; then
            action=$word
        elif [[ $action != - ]]; then
            after_action=$((after_action + 1))
        fi
    done
    echo "$command $action $option $pending $after_action $only_paths"
}

_mp3quillbeck_cli_files()
{
    compopt -o filenames 2>/dev/null
    local kind=$1 ending=$2 cur=$3
    if [[ $kind == dir ]]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    elif [[ -n $ending ]]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X "!*$ending" -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

_mp3quillbeck_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} command action option pending after_action only_paths words
    local -a value
    read -r command action option pending after_action only_paths \
        <<<"$(_mp3quillbeck_cli_state "${COMP_WORDS[@]:1:COMP_CWORD-1}")"
    if ((pending > 0)); then
        read -r -a value <<<"$(_mp3quillbeck_cli_takes "$command" "$option")"
        case ${value[1]} in
            file | dir) _mp3quillbeck_cli_files "${value[1]}" "${value[2]}" "$cur" ;;
            choices) mapfile -t COMPREPLY < <(compgen -W "${value[*]:2}" -- "$cur") ;;
            *) COMPREPLY=() ;;
        esac
        return
    fi
    if ((only_paths == 0)) && [[ $cur == -* ]]; then
        words="--settings-dir --no-id3v2 --id3v2 --id3v2-version --id3v1 --codepage -V --version -h --help"
        [[ $command != - ]] && words="$(_mp3quillbeck_cli_options "$command") $words"
        mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
        return
    fi
    if [[ $command == - ]]; then
        mapfile -t COMPREPLY < <(compgen -W "actions cddb desktop discid favourites history info joliet language name2tag names-from options player playlist regex report script strip-wav tag2name tags undo version-check" -- "$cur")
        return
    fi
    words=""
    if [[ $action == - ]]; then
        words=$(_mp3quillbeck_cli_actions "$command")
    elif ((after_action == 0)); then
        words=$(_mp3quillbeck_cli_action_choices "$command:$action")
    fi
    if [[ -n $words ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
        return
    fi
    _mp3quillbeck_cli_files file "" "$cur"
} &&
    complete -F _mp3quillbeck_cli mp3quillbeck-cli
