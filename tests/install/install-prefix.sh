#!/usr/bin/env bash
# Installs the build into a temporary prefix as a packager would, checks what
# landed there and how the installed programs behave, then runs the installed
# uninstaller and checks that the prefix is as it was before.
#
#   install-prefix.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
export ASAN_OPTIONS=detect_leaks=0

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A private home, with no desktop of the machine leaking in.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_STATE_HOME=$tmp/home/.local/state
export XDG_DATA_DIRS=$tmp/usr/share XDG_CONFIG_DIRS=$tmp/etc/xdg
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_DATA_DIRS" "$XDG_CONFIG_DIRS"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_file() { [[ -f $1 ]] || fail "missing: ${1#"$prefix"/}"; }
expect_none() { [[ ! -e $1 ]] || fail "should not be there: ${1#"$prefix"/}"; }
# Files and links below a folder, folders left out.
files_under() { (cd "$1" && find . ! -type d | sort); }

# A prefix shared with another program, with a blank in its name.
prefix="$tmp/pre fix"
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/man/man1"
echo other >"$prefix/bin/other-program"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other-program\n' >"$prefix/share/applications/other.desktop"
echo other >"$prefix/share/man/man1/other-program.1"
before=$(files_under "$prefix")

# --- install, watching that nothing is written into the build tree ---------
# CMake itself always rewrites install_manifest.txt there; nothing else may.
strace -f -qq -o "$tmp/trace" \
    -e trace=openat,creat,rename,renameat,renameat2,mkdir,mkdirat,unlink,unlinkat,link,linkat,symlink,symlinkat \
    cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|rename|mkdir|unlink|link' "$tmp/trace" | grep -F "\"$build/" |
    grep -vF "\"$build/install_manifest.txt\"" || true)
[[ -z $written ]] || fail "cmake --install wrote into the build tree:"$'\n'"$written"

# --- the layout -------------------------------------------------------------
bin=$prefix/bin
for f in bin/mp3quillbeck bin/mp3quillbeck-cli lib/mp3quillbeck/libquillbeck_keychain.so \
    libexec/mp3quillbeck/uninstall share/man/man1/mp3quillbeck.1 share/man/man1/mp3quillbeck-cli.1 \
    share/bash-completion/completions/mp3quillbeck-cli share/zsh/site-functions/_mp3quillbeck-cli \
    share/fish/vendor_completions.d/mp3quillbeck-cli.fish share/doc/mp3quillbeck/LICENSE share/doc/mp3quillbeck/AUTHORS \
    share/mp3quillbeck/install-manifest.txt; do
    expect_file "$prefix/$f"
done
for f in bin/uninstall bin/libquillbeck_keychain.so; do
    expect_none "$prefix/$f"
done
cmp -s "$source/LICENSE" "$prefix/share/doc/mp3quillbeck/LICENSE" || fail "the installed LICENSE differs"

# --- the licence ------------------------------------------------------------
for program in mp3quillbeck mp3quillbeck-cli; do
    version=$("$bin/$program" --version) || fail "$program --version failed"
    [[ $version == "$program "* && $version == *GPL-3.0-or-later* ]] || fail "$program --version: $version"
    [[ $version == *"Copyright (C) "*" The mp3quillbeck developers"* ]] || fail "$program --version names no copyright holder"
done

# --- the desktop entry and the metainfo -------------------------------------
entry=$prefix/share/applications/org.quillbeck.Mp3Quillbeck.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qxF "Exec=\"$bin/mp3quillbeck\" %f" "$entry" || fail "the entry does not start the installed program"
grep -qxF "Exec=\"$prefix/libexec/mp3quillbeck/uninstall\"" "$entry" || fail "the Uninstall action misses the uninstaller"
grep -qxF "MimeType=audio/mpeg;" "$entry" || fail "the system entry claims more than MP3 files: $(grep MimeType "$entry")"
metainfo=$prefix/share/metainfo/org.quillbeck.Mp3Quillbeck.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names no licence"

# --- the manual pages and the completions, as installed ---------------------
for page in mp3quillbeck mp3quillbeck-cli; do
    installed=$prefix/share/man/man1/$page.1
    warnings=$(groff -ww -man -Tutf8 -z "$installed" 2>&1)
    [[ -z $warnings ]] || fail "groff warns about $page(1): $warnings"
    MANPATH=$prefix/share/man man -w "$page" >/dev/null 2>&1 || fail "man does not find $page(1) in the prefix"
    MANPATH=$prefix/share/man MANWIDTH=80 man "$page" 2>/dev/null | grep -q "^NAME" || fail "$page(1) renders no NAME"
done
"$source/tests/install/drive-completions.sh" "$bin/mp3quillbeck-cli" \
    "$prefix/share/bash-completion/completions/mp3quillbeck-cli" \
    "$prefix/share/zsh/site-functions/_mp3quillbeck-cli" \
    "$prefix/share/fish/vendor_completions.d/mp3quillbeck-cli.fish" || fail "the installed completions"

# --- an installed program keeps its files in the user's config folder -------
"$bin/mp3quillbeck-cli" options set trenner_Text + >/dev/null || fail "options set"
settings=$XDG_CONFIG_HOME/mp3quillbeck/mp3quillbeck.ini
grep -q 'trenner_Text=+' "$settings" 2>/dev/null || fail "the settings are not in $settings"
expect_none "$bin/mp3quillbeck.ini"
# The keychain module is taken from the install's own folder.
LD_DEBUG=files "$bin/mp3quillbeck-cli" options 2>"$tmp/ld.log" >/dev/null || true
grep -qF "$prefix/lib/mp3quillbeck/libquillbeck_keychain.so" "$tmp/ld.log" || fail "the keychain module was not loaded from lib/mp3quillbeck"

# --- ... and its history in the user's state folder; what an earlier version
# left in the config folder moves there once, and the move is said ----------
config=$XDG_CONFIG_HOME/mp3quillbeck state=$XDG_STATE_HOME/mp3quillbeck
music=$tmp/music
mkdir -p "$music"
printf '[01.02.0303:04:05%s/]\r\n%s/old.mp3\r\n%s/new.mp3\r\n' "$music" "$music" "$music" >"$config/mp3quillbeck.log"
echo tags >"$config/mp3quillbeck-tags.log"
echo folders >"$config/mp3quillbeck-folders.log"
"$bin/mp3quillbeck-cli" history >"$tmp/history.out" 2>"$tmp/history.err" || fail "history after the move"
for log in mp3quillbeck.log mp3quillbeck-tags.log mp3quillbeck-folders.log; do
    expect_none "$config/$log"
    [[ -f $state/$log ]] || fail "$log did not move to $state"
    grep -qxF "mp3quillbeck-cli: Moved $config/$log to $state/$log." "$tmp/history.err" || fail "the move of $log was not said"
done
grep -qF "$music" "$tmp/history.out" || fail "the moved undo log is not the one read: $(cat "$tmp/history.out")"
"$bin/mp3quillbeck-cli" history >/dev/null 2>"$tmp/history.err" || fail "history"
[[ ! -s $tmp/history.err ]] || fail "the history moved twice: $(cat "$tmp/history.err")"

# --- the user's own entries, and the desktop database -----------------------
"$bin/mp3quillbeck-cli" desktop register || fail "desktop register"
apps=$XDG_DATA_HOME/applications
grep -q '^audio/mpeg=.*org.quillbeck.Mp3Quillbeck-open.desktop' "$apps/mimeinfo.cache" 2>/dev/null ||
    fail "desktop register did not refresh the desktop database"
grep -qxF "Exec=\"$prefix/libexec/mp3quillbeck/uninstall\"" "$apps/org.quillbeck.Mp3Quillbeck.desktop" ||
    fail "the user's menu entry misses the uninstaller"

# --- the uninstaller leaves the prefix as it was ----------------------------
"$prefix/libexec/mp3quillbeck/uninstall" --yes || fail "the uninstaller failed"
after=$(files_under "$prefix")
[[ $after == "$before" ]] || fail "the prefix is not as before the install:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
for own in lib/mp3quillbeck libexec/mp3quillbeck share/mp3quillbeck share/doc/mp3quillbeck; do
    expect_none "$prefix/$own"
done
expect_none "$settings"
[[ -z $(find "$apps" -name '*.desktop') ]] || fail "the user's entries are still there"
! grep -q Quillbeck "$apps/mimeinfo.cache" || fail "the desktop database still names the program"

if ((failures > 0)); then
    echo "$failures checks failed"
    exit 1
fi
echo "installed, checked and uninstalled: the prefix is as it was"
