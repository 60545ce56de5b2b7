#!/usr/bin/env bash
# Builds the Debian package as a distribution would, from a clean clone of
# the committed tree (HEAD) with packaging/debian as its debian/, checks it
# with lintian (pedantic; any error or warning fails), then installs it in a
# throw-away copy of this system's root (an overlay in a mount namespace of
# its own: the real system is never touched), starts both programs, purges
# the package and checks that nothing of it is left.
#
#   tools/build-deb.sh [OUTDIR]     the .deb and its .changes go to OUTDIR (default build-deb/)
#   tools/build-deb.sh --check DEB  only the lintian and install checks of a package built before
#
# Needs root (or sudo) for the packages it installs and for the namespace.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
. tools/deps.sh
quillbeck_install_deps debhelper dpkg-dev fakeroot lintian git
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ "${1:-}" = --check ]; then
    deb=$(realpath "${2:?--check needs the .deb}")
    lintian_target=$deb
else
out=$(realpath -m "${1:-build-deb}")
version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
tree=$tmp/mp3quillbeck-$version
git clone -q --no-hardlinks "$source" "$tree"
rm -rf "$tree/.git"
cp -r "$tree/packaging/debian" "$tree/debian"

echo "== dpkg-buildpackage -us -uc -b"
(cd "$tree" && dpkg-buildpackage -us -uc -b >"$tmp/build.log" 2>&1) || { tail -40 "$tmp/build.log"; exit 1; }
mkdir -p "$out"
# The package, its debug symbols' package, and the .changes naming both.
cp "$tmp"/*_"$version"_*.deb "$tmp"/mp3quillbeck_"$version"_*.changes "$tmp"/mp3quillbeck_"$version"_*.buildinfo "$out"/
deb=$(ls "$out"/mp3quillbeck_"$version"_*.deb)
lintian_target=$(ls "$out"/mp3quillbeck_"$version"_*.changes)
echo "built $deb"
fi

echo "== lintian --pedantic"
lintian --pedantic --info --display-experimental --fail-on error,warning "$lintian_target" 2>&1 |
    { grep -v 'running with root privileges' || true; } | tee "$tmp/lintian.log"
echo "lintian: $(grep -c '^E:' "$tmp/lintian.log" || true) errors, $(grep -c '^W:' "$tmp/lintian.log" || true) warnings"

echo "== install, start, purge in a throw-away root"
# The package must hold no uninstaller and no install manifest: the package
# manager removes it.
if dpkg-deb -c "$deb" | grep -E '/uninstall$|install-manifest' ; then
    echo "FAIL: the package holds the self-uninstaller or its manifest"; exit 1
fi
cp "$deb" "$tmp/package.deb"
cat >"$tmp/inside.sh" <<'INSIDE'
set -euo pipefail
export HOME=/tmp/home XDG_CONFIG_HOME=/tmp/home/.config XDG_STATE_HOME=/tmp/home/.local/state
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" /tmp/music
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
before=$(find / -xdev \( -path /proc -o -path /tmp -o -path /var/lib/dpkg -o -path /var/cache -o -path /var/log \) -prune -o -print | sort)
dpkg -i /tmp/package.deb >/tmp/dpkg.log 2>&1 || { cat /tmp/dpkg.log; exit 1; }
files=$(dpkg -L mp3quillbeck)
mp3quillbeck --version | head -1 | grep -q '^mp3quillbeck ' || fail "mp3quillbeck --version"
mp3quillbeck-cli --version | head -1 | grep -q '^mp3quillbeck-cli ' || fail "mp3quillbeck-cli --version"
printf 'x%.0s' $(seq 300) >/tmp/music/01_some_artist_-_a_song.mp3
mp3quillbeck-cli actions --replace Unterstriche:Leerzeichen --yes /tmp/music/01_some_artist_-_a_song.mp3 >/tmp/cli.log 2>&1 ||
    { cat /tmp/cli.log; fail "mp3quillbeck-cli actions"; }
[ -f "/tmp/music/01 some artist - a song.mp3" ] || fail "the CLI did not rename: $(ls /tmp/music)"
[ -f "$XDG_STATE_HOME/mp3quillbeck/mp3quillbeck.log" ] || fail "the undo log is not in the state folder"
mp3quillbeck-cli undo >/tmp/undo.log 2>&1 || { cat /tmp/undo.log; fail "mp3quillbeck-cli undo"; }
[ -f /tmp/music/01_some_artist_-_a_song.mp3 ] || fail "undo did not rename back"
said=$(mp3quillbeck-cli version-check 2>&1 || true)
[[ $said == *"disabled in this build"* ]] || fail "version-check does not say it is left out: $said"
grep -q '^Actions=' /usr/share/applications/org.quillbeck.Mp3Quillbeck.desktop && fail "the menu entry offers an uninstall action"
dpkg --purge mp3quillbeck >/tmp/dpkg.log 2>&1 || { cat /tmp/dpkg.log; exit 1; }
left=""
for f in $files; do
    [ -e "$f" ] && [ ! -d "$f" ] && left+="$f "
done
[ -z "$left" ] || fail "left after the purge: $left"
after=$(find / -xdev \( -path /proc -o -path /tmp -o -path /var/lib/dpkg -o -path /var/cache -o -path /var/log \) -prune -o -print | sort)
new=$(comm -13 <(echo "$before") <(echo "$after"))
[ -z "$new" ] || fail "new after install and purge: $new"
[ $failures -eq 0 ] && echo "installed, started, renamed and undone, purged: nothing left"
exit $failures
INSIDE
unshare --mount --propagation private bash -c '
    set -euo pipefail
    tmp=$1
    mount -t tmpfs tmpfs "$tmp/ovl" 2>/dev/null || { mkdir -p "$tmp/ovl"; mount -t tmpfs tmpfs "$tmp/ovl"; }
    mkdir -p "$tmp/ovl/upper" "$tmp/ovl/work" "$tmp/ovl/root"
    mount -t overlay overlay -o lowerdir=/,upperdir="$tmp/ovl/upper",workdir="$tmp/ovl/work" "$tmp/ovl/root"
    root=$tmp/ovl/root
    mount --rbind /proc "$root/proc"; mount --rbind /dev "$root/dev"; mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    cp "$tmp/package.deb" "$tmp/inside.sh" "$root/tmp/"
    chroot "$root" bash /tmp/inside.sh
' _ "$tmp"
echo "the package: $deb"
