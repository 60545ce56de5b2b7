# Sourced by the batch benchmarks: the outside programs they compare with,
# installed from Debian when missing (benchmark peers only; the program and
# its tests need none of them), and the program under test.
install_peers() {
    local missing=() p
    for p in rename mp3info id3tool time; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Sets CLI: as given, or a Release build in build-bench/ (built when stale).
ensure_cli() {
    [ -n "${CLI:-}" ] && return 0
    nice -n 10 cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    nice -n 10 cmake --build build-bench --target mp3quillbeck-cli >/dev/null
    CLI=$PWD/build-bench/mp3quillbeck-cli
}
