#!/usr/bin/env python3
"""The command line of mp3quillbeck-cli as its own --help describes it, and
what is made from that: the shell completions, and the checks that keep them
and the manual page in step with the program.

    cli-docs.py completions CLI OUTDIR      write the bash, zsh and fish completions
    cli-docs.py check-completions CLI DIR   fail when DIR's completions differ from CLI's help
    cli-docs.py check-man PROGRAM PAGE      fail when PAGE misses a command or option of
                                            PROGRAM (mp3quillbeck-cli or mp3quillbeck),
                                            or groff warns about it
    cli-docs.py option-keys CLI PAGE        write the table of option keys (options
                                            --describe) into PAGE between its markers

The help texts are the single source: a command or option added to a help
text reaches the completions when they are written anew, and until then the
check fails and says how to write them.
"""

import difflib
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

PROGRAM = "mp3quillbeck-cli"

# Placeholders that stand for a file, or for a folder.
FILE_WORDS = {"FILE", "SOURCE", "DEVICE_OR_CUE"}
DIR_WORDS = {"DIR", "FOLDER"}

OPTION = re.compile(r"(?<![\w-])(--?[a-z0-9][a-z0-9-]*|-[A-Z](?![\w-]))")
PLACEHOLDER = re.compile(
    r" (\[?[A-Z][A-Z0-9_]*(?:[.:][A-Za-z0-9_]+)?(?:\|[A-Z][A-Z0-9_]*)*(?:\[:[A-Z]+\])?\]?"
    r"|[a-z0-9]+(?:\|[a-z0-9-]+)+)(?=$|[ ,)\]])")
ACTIONS = re.compile(r"^[a-z][a-z0-9-]*(\|[a-z][a-z0-9-]*)*$")


@dataclass
class Value:
    count: int = 0      # words that follow the option
    kind: str = "text"  # text, file, dir or choices
    words: tuple = ()   # the choices, or the file name's ending

    def richness(self):
        return (self.count > 0, {"text": 0, "dir": 1, "file": 1, "choices": 2}[self.kind])


@dataclass
class Command:
    name: str
    summary: str
    options: dict = field(default_factory=dict)  # option -> Value
    actions: list = field(default_factory=list)  # first words (tags show|write|...)
    action_choices: dict = field(default_factory=dict)  # action -> words that may follow it


def run_help(cli, *args):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([cli, *args], capture_output=True, text=True, env=env, timeout=120)
    if done.returncode != 0:
        sys.exit(f"{cli} {' '.join(args)} failed ({done.returncode}): {done.stderr}")
    return done.stdout


def value_of(placeholders):
    """What follows an option, from the placeholders written after it."""
    if not placeholders:
        return Value()
    first = placeholders[0]
    if first.startswith("["):  # optional: the next word may as well be a path
        return Value()
    if re.fullmatch(r"[a-z0-9|-]+", first):
        return Value(1, "choices", tuple(first.split("|")))
    stem, _, ending = first.partition(".")
    if stem in FILE_WORDS or (ending and re.fullmatch(r"[a-z0-9]+", ending)):
        return Value(len(placeholders), "file", (("." + ending,) if ending else ()))
    if first in DIR_WORDS:
        return Value(len(placeholders), "dir")
    return Value(len(placeholders), "text")


def options_in(text):
    """The options a help text offers, each with what follows it.

    An option counts where it is offered: in the usage lines, at the start
    of a line, after two blanks (a column), after "[", "(", "| " or "; ",
    or after ", " behind another option ("-r, --recursive"). One named in a
    sentence ("undo --batches N") belongs to another command."""
    found = {}
    in_usage = False
    for line in text.splitlines():
        if line.startswith("Usage:"):
            in_usage = True
        elif not line.strip():
            in_usage = False
        seen_on_line = False
        for m in OPTION.finditer(line):
            before = line[: m.start()]
            offered = (in_usage or not before.strip() or before.endswith(("  ", "[", "(", "| ", "; "))
                       or (before.endswith(", ") and seen_on_line))
            if not offered:
                continue
            seen_on_line = True
            placeholders = []
            rest = line[m.end():]
            # "--file LIST.rex [OPTIONS]": an optional word ends the option's
            # words, unless it is the first ("--playlist [NAME]").
            while (p := PLACEHOLDER.match(rest)) and not (placeholders and p.group(1).startswith("[")):
                placeholders.append(p.group(1) if p.group(1).startswith("[") else p.group(1).rstrip("]"))
                rest = rest[p.end():]
            value = value_of(placeholders)
            name = m.group(1)
            if name not in found or value.richness() > found[name].richness():
                found[name] = value
    return found


def usage_lines(text):
    lines = []
    for line in text.splitlines():
        if line.startswith("Usage:") or (lines and line.strip() and line.startswith(" ")):
            lines.append(line)
        elif lines:
            break
    return lines


def read_model(cli):
    main = run_help(cli, "--help")
    section = None
    commands = []
    global_lines = []
    for line in main.splitlines():
        if line.endswith(":") and not line.startswith(" "):
            section = line
            continue
        if not line.strip():
            section = None
            continue
        if section == "Commands:":
            name, summary = line.split(None, 1)
            commands.append(Command(name, summary.strip()))
        elif section == "Global options:":
            global_lines.append(line)
    global_options = options_in("\n".join(global_lines))
    global_options.setdefault("-h", Value())
    for command in commands:
        text = run_help(cli, command.name, "--help")
        command.options = options_in(text)
        command.options.setdefault("--help", Value())
        for line in usage_lines(text):
            words = line.split()
            if PROGRAM not in words:
                continue
            after = words[words.index(PROGRAM) + 2:]
            if after and ACTIONS.match(after[0]):
                names = after[0].split("|")
                command.actions += [a for a in names if a not in command.actions]
                if len(names) == 1 and len(after) > 1 and "|" in after[1] and ACTIONS.match(after[1]):
                    command.action_choices[names[0]] = after[1].split("|")
    # A global option means the same before and after the command: the
    # richest description found anywhere wins.
    for command in commands:
        for name, value in command.options.items():
            if name in global_options and value.richness() > global_options[name].richness():
                global_options[name] = value
    for command in commands:
        for name in global_options:
            command.options.pop(name, None)
    return commands, global_options


# --- the completions ------------------------------------------------------

HEADER = "Written by tools/cli-docs.py from the help texts of mp3quillbeck-cli; do not edit."


def takes_cases(commands, global_options, indent):
    """A shell "case" on "COMMAND:OPTION" that prints "N KIND [WORDS]"."""
    rows = {}
    for name, value in global_options.items():
        if value.count:
            rows.setdefault(value_row(value), []).append(f"*:{name}")
    for command in commands:
        for name, value in command.options.items():
            if value.count:
                rows.setdefault(value_row(value), []).append(f"{command.name}:{name}")
    out = []
    for row, patterns in rows.items():
        # Long pattern lists go on over several lines: bash and zsh both
        # read a backslash before the line break as no break at all.
        lines = [patterns[0]]
        for p in patterns[1:]:
            if len(indent) + len(lines[-1]) + len(p) + 1 > 100:
                lines[-1] += "|\\"
                lines.append(p)
            else:
                lines[-1] += "|" + p
        out.append(indent + ("\n" + indent).join(lines) + f") echo '{row}' ;;")
    out.append(f"{indent}*) echo 0 ;;")
    return "\n".join(out)


def value_row(value):
    return " ".join([str(value.count), value.kind, *value.words])


def shell_list(words):
    return " ".join(words)


def action_cases(commands, indent, what):
    out = []
    for command in commands:
        if what == "actions" and command.actions:
            out.append(f"{indent}{command.name}) echo '{shell_list(command.actions)}' ;;")
        if what == "choices":
            for action, choices in command.action_choices.items():
                out.append(f"{indent}{command.name}:{action}) echo '{shell_list(choices)}' ;;")
    out.append(f"{indent}*) ;;")
    return "\n".join(out)


def option_cases(commands, indent):
    out = []
    for command in commands:
        out.append(f"{indent}{command.name}) echo '{shell_list(command.options)}' ;;")
    out.append(f"{indent}*) ;;")
    return "\n".join(out)


def shell_functions(commands, global_options):
    """What the bash and the zsh completion share, written so that both
    shells read it the same."""
    return f"""# What follows an option of a command: "N KIND [WORDS]", N words of the KIND
# text, file (WORDS: the name's ending), dir or choices (WORDS: the choices).
_mp3quillbeck_cli_takes()
{{
    case "$1:$2" in
{takes_cases(commands, global_options, "        ")}
    esac
}}

_mp3quillbeck_cli_options()
{{
    case "$1" in
{option_cases(commands, "        ")}
    esac
}}

# The first word after a command that has several actions, and the words
# that may follow an action.
_mp3quillbeck_cli_actions()
{{
    case "$1" in
{action_cases(commands, "        ", "actions")}
    esac
}}

_mp3quillbeck_cli_action_choices()
{{
    case "$1" in
{action_cases(commands, "        ", "choices")}
    esac
}}

# Reads the words before the cursor: global options and their values, the
# command, its action, and the command's options with their values. Prints
# "COMMAND ACTION OPTION PENDING AFTER_ACTION ONLY_PATHS" ("-" for a word not
# given): PENDING values of OPTION are still to come, AFTER_ACTION words
# followed the action, and ONLY_PATHS is 1 behind "--".
_mp3quillbeck_cli_state()
{{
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
            pending=${{row%% *}}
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
}}
"""


def bash_completion(commands, global_options):
    names = shell_list(c.name for c in commands)
    return f"""# bash completion for mp3quillbeck-cli                      -*- shell-script -*-
# {HEADER}

{shell_functions(commands, global_options)}
_mp3quillbeck_cli_files()
{{
    compopt -o filenames 2>/dev/null
    local kind=$1 ending=$2 cur=$3
    if [[ $kind == dir ]]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    elif [[ -n $ending ]]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X "!*$ending" -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}}

_mp3quillbeck_cli()
{{
    local cur=${{COMP_WORDS[COMP_CWORD]}} command action option pending after_action only_paths words
    local -a value
    read -r command action option pending after_action only_paths \\
        <<<"$(_mp3quillbeck_cli_state "${{COMP_WORDS[@]:1:COMP_CWORD-1}}")"
    if ((pending > 0)); then
        read -r -a value <<<"$(_mp3quillbeck_cli_takes "$command" "$option")"
        case ${{value[1]}} in
            file | dir) _mp3quillbeck_cli_files "${{value[1]}}" "${{value[2]}}" "$cur" ;;
            choices) mapfile -t COMPREPLY < <(compgen -W "${{value[*]:2}}" -- "$cur") ;;
            *) COMPREPLY=() ;;
        esac
        return
    fi
    if ((only_paths == 0)) && [[ $cur == -* ]]; then
        words="{shell_list(global_options)}"
        [[ $command != - ]] && words="$(_mp3quillbeck_cli_options "$command") $words"
        mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
        return
    fi
    if [[ $command == - ]]; then
        mapfile -t COMPREPLY < <(compgen -W "{names}" -- "$cur")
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
}} &&
    complete -F _mp3quillbeck_cli mp3quillbeck-cli
"""


def zsh_escape(text):
    return text.replace("\\", "\\\\").replace("'", "'\\''").replace(":", "\\:")


def zsh_completion(commands, global_options):
    described = "\n".join(f"        '{c.name}:{zsh_escape(c.summary)}'" for c in commands)
    return f"""#compdef mp3quillbeck-cli
# {HEADER}

{shell_functions(commands, global_options)}
_mp3quillbeck-cli()
{{
    local command action option pending after_action only_paths
    local -a value commands choices
    commands=(
{described}
    )
    read -r command action option pending after_action only_paths \\
        <<<"$(_mp3quillbeck_cli_state "${{(@)words[2,CURRENT-1]}}")"
    if ((pending > 0)); then
        value=(${{=$(_mp3quillbeck_cli_takes "$command" "$option")}})
        case ${{value[2]}} in
            file) if [[ -n ${{value[3]}} ]]; then _files -g "*${{value[3]}}"; else _files; fi ;;
            dir) _files -/ ;;
            choices) compadd -- ${{value[3,-1]}} ;;
            *) _message 'a value' ;;
        esac
        return
    fi
    if ((only_paths == 0)) && [[ $PREFIX == -* ]]; then
        choices=({shell_list(global_options)})
        [[ $command != - ]] && choices=(${{=$(_mp3quillbeck_cli_options "$command")}} $choices)
        compadd -- $choices
        return
    fi
    if [[ $command == - ]]; then
        _describe 'command' commands
        return
    fi
    if [[ $action == - ]]; then
        choices=(${{=$(_mp3quillbeck_cli_actions "$command")}})
    elif ((after_action == 0)); then
        choices=(${{=$(_mp3quillbeck_cli_action_choices "$command:$action")}})
    fi
    if ((${{#choices}} > 0)); then
        compadd -- $choices
        return
    fi
    _files
}}

_mp3quillbeck-cli "$@"
"""


def fish_quote(text):
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'") + "'"


def fish_option(name):
    return f"-l {name[2:]}" if name.startswith("--") else f"-s {name[1:]}"


def fish_value(value):
    if not value.count:
        return ""
    if value.kind == "choices":
        return " -x -a " + fish_quote(" ".join(value.words))
    if value.kind == "dir":
        return " -x -a '(__fish_complete_directories)'"
    if value.kind == "file":
        return " -r -F"
    return " -x"


def fish_completion(commands, global_options):
    names = " ".join(c.name for c in commands)
    lines = [
        f"# fish completion for mp3quillbeck-cli",
        f"# {HEADER}",
        "",
        "complete -c mp3quillbeck-cli -f",
        f"set -l commands {names}",
    ]
    for name, value in global_options.items():
        lines.append(f"complete -c mp3quillbeck-cli {fish_option(name)}{fish_value(value)}")
    for c in commands:
        lines.append(f"complete -c mp3quillbeck-cli -n \"not __fish_seen_subcommand_from $commands\" "
                     f"-a {c.name} -d {fish_quote(c.summary)}")
    for c in commands:
        seen = f"__fish_seen_subcommand_from {c.name}"
        for name, value in c.options.items():
            lines.append(f"complete -c mp3quillbeck-cli -n '{seen}' {fish_option(name)}{fish_value(value)}")
        if c.actions:
            actions = " ".join(c.actions)
            lines.append(f"complete -c mp3quillbeck-cli -n '{seen}; and not __fish_seen_subcommand_from {actions}' "
                         f"-a {fish_quote(actions)}")
            for action, choices in c.action_choices.items():
                lines.append(f"complete -c mp3quillbeck-cli -n '{seen}; and __fish_seen_subcommand_from {action}' "
                             f"-a {fish_quote(' '.join(choices))}")
        # The paths a command works on.
        condition = seen if not c.actions else f"{seen}; and __fish_seen_subcommand_from {' '.join(c.actions)}"
        lines.append(f"complete -c mp3quillbeck-cli -n '{condition}' -F")
    return "\n".join(lines) + "\n"


COMPLETIONS = {
    "mp3quillbeck-cli.bash": bash_completion,
    "_mp3quillbeck-cli": zsh_completion,
    "mp3quillbeck-cli.fish": fish_completion,
}


def write_completions(cli, outdir):
    commands, global_options = read_model(cli)
    os.makedirs(outdir, exist_ok=True)
    for name, make in COMPLETIONS.items():
        with open(os.path.join(outdir, name), "w", encoding="utf-8") as f:
            f.write(make(commands, global_options))


def check_completions(cli, folder):
    with tempfile.TemporaryDirectory() as fresh:
        write_completions(cli, fresh)
        stale = []
        for name in COMPLETIONS:
            with open(os.path.join(fresh, name), encoding="utf-8") as f:
                want = f.readlines()
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                have = f.readlines()
            if want != have:
                stale.append(name)
                sys.stdout.writelines(difflib.unified_diff(have, want, name, name + " (from --help)"))
    if stale:
        sys.exit(f"stale completions: {' '.join(stale)}; write them anew with\n"
                 f"  tools/cli-docs.py completions {cli} {folder}")
    print("the completions follow the help texts")


# --- the manual page ------------------------------------------------------

def check_man(cli, page):
    problems = []
    groff = subprocess.run(["groff", "-ww", "-man", "-Tutf8", "-z", page], capture_output=True, text=True)
    if groff.returncode != 0 or groff.stderr.strip():
        problems.append(f"groff warns:\n{groff.stderr}")
    with open(page, encoding="utf-8") as f:
        source = f.read()
    # The option names of the page as written in roff: "\-\-dry\-run", perhaps
    # behind a change of font ("\fR, \fP\-\-genre").
    text = re.sub(r"\\f[BIRP]", "", source.replace("\\-", "-"))
    sections = {}
    current = None
    for line in text.splitlines():
        m = re.match(r'\.S[SH] "?([^"]*)"?', line)
        if m:
            current = m.group(1).split()[0] if m.group(1).split() else ""
            sections.setdefault(current, "")
            continue
        if current:
            sections[current] += line + "\n"
    if "Commands:" not in run_help(cli, "--help"):
        # A program without commands: each option of its help is named.
        for name in options_in(run_help(cli, "--help")):
            if not re.search(rf"(?<![\w-]){re.escape(name)}(?![\w-])", text):
                problems.append(f"option {name} is not named")
        for heading in ("OPTIONS", "EXIT", "FILES"):
            if heading not in sections:
                problems.append(f"no section {heading}")
        finish_man_check(page, problems)
        return
    commands, global_options = read_model(cli)
    # Options every command shares may be described once.
    shared = sections.get("GLOBAL", "") + sections.get("COMMON", "")
    for name in global_options:
        if not re.search(rf"(?<![\w-]){re.escape(name)}(?![\w-])", shared):
            problems.append(f"global option {name} is not described under GLOBAL OPTIONS")
    for command in commands:
        if command.name not in sections:
            problems.append(f"command {command.name} has no section of its own (.SS {command.name})")
            continue
        body = sections[command.name] + shared
        for name in command.options:
            if name in ("--help", "-h"):
                continue
            if not re.search(rf"(?<![\w-]){re.escape(name)}(?![\w-])", body):
                problems.append(f"{command.name}: option {name} is not named in its section")
        for action in command.actions:
            if not re.search(rf"(?<![\w-]){re.escape(action)}(?![\w-])", sections[command.name]):
                problems.append(f"{command.name}: action {action} is not named in its section")
    for heading in ("EXIT", "FILES", "EXAMPLES"):
        if heading not in sections:
            problems.append(f"no section {heading}")
    finish_man_check(page, problems)


def finish_man_check(page, problems):
    if problems:
        sys.exit(f"{page}:\n  " + "\n  ".join(problems))
    print(f"{os.path.basename(page)} names every command and option, and groff has no warning")


OPTION_KEYS_BEGIN = '.\\" option keys: written by tools/cli-docs.py option-keys\n'
OPTION_KEYS_END = '.\\" option keys: end\n'


def roff_text(text):
    # Hyphens stay hyphens: the captions' "-" is a word's, never an option's.
    # groff reads no UTF-8: the German letters by their names.
    text = text.replace("\\", "\\e")
    for letter, name in (("ä", ":a"), ("ö", ":o"), ("ü", ":u"), ("Ä", ":A"), ("Ö", ":O"), ("Ü", ":U"), ("ß", "ss")):
        text = text.replace(letter, "\\(" + name)
    return "\\&" + text if text.startswith((".", "'")) else text


def write_option_keys(cli, page):
    rows = [line.split("\t") for line in run_help(cli, "options", "--describe").splitlines() if line]
    table = "".join(f".TP\n.B {key}\n{roff_text(german)}\n.br\n{roff_text(english)}\n"
                    for key, german, english in rows)
    with open(page, encoding="utf-8") as f:
        source = f.read()
    begin = source.index(OPTION_KEYS_BEGIN) + len(OPTION_KEYS_BEGIN)
    end = source.index(OPTION_KEYS_END)
    with open(page, "w", encoding="utf-8") as f:
        f.write(source[:begin] + table + source[end:])


def main(argv):
    if len(argv) == 4 and argv[1] == "completions":
        write_completions(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "check-completions":
        check_completions(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "check-man":
        check_man(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "option-keys":
        write_option_keys(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
