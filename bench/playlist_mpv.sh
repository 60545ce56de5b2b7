#!/usr/bin/env bash
# Plays a playlist written by "mp3quillbeck-cli playlist write" in mpv (audio
# and video off) and checks that the player reaches every entry, among them a
# name with blanks and umlauts. mpv is a check peer only and is installed here
# when missing.
# Usage: bench/playlist_mpv.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v mpv >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mpv
fi
build=${BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build "$build" --target mp3quillbeck-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Album" "$work/settings"
cp tests/data/mpeg_cbr128_js.mp3 "$work/Album/01 First.mp3"
cp tests/data/mpeg_vbr_xing.mp3 "$work/Album/02 Zweite Größe.mp3"
cp tests/data/mpeg_v2_22k_mono.mp3 "$work/Album/03 Third.mp3"
"$build/mp3quillbeck-cli" --settings-dir "$work/settings" playlist write "$work"/Album/*.mp3 >/dev/null
cd "$work"   # mpv must resolve the entries against the playlist, not the current folder
log=$(mpv --no-config --ao=null --vo=null --msg-level=all=v "$work/Album/Album.m3u" 2>&1 || true)
missing=0
for f in "01 First.mp3" "02 Zweite Größe.mp3" "03 Third.mp3"; do
    if grep -qF "Playing: $work/Album/$f" <<<"$log"; then
        echo "played: $f"
    else
        echo "NOT played: $f"
        missing=1
    fi
done
exit $missing
