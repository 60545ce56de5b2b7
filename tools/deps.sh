# Sourced by run.sh and test.sh: installs the Debian packages the build and
# the tests need, when some are missing.
QUILLBECK_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libpcre2-dev libcdio-dev libtag1-dev libglib2.0-bin qt6-translations-l10n qtkeychain-qt6-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth python3-mutagen python3-eyed3 lame ffmpeg fonts-dejavu-core
    desktop-file-utils appstream mpv mpv-mpris dbus libcddb2-dev
    # genisoimage: the Joliet tests build a real CD image and list it with isoinfo
    genisoimage
    # the password store's test runs a real Secret Service and asks it with secret-tool
    gnome-keyring libsecret-tools
    # the package's tests: manual pages through groff and man, the completions
    # written and checked by a Python script and driven in bash, zsh and fish,
    # and the install watched with strace for writes into the build tree
    groff-base man-db python3 zsh fish strace)

quillbeck_install_deps() {
    local missing=() p
    for p in "${QUILLBECK_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
