# Sourced by run.sh, test.sh and the tools: installs the Debian packages that
# are missing. Two lists: what building and running the programs needs
# (run.sh), and what the tests, benchmarks and screenshots need besides
# (test.sh and the tools).
QUILLBECK_RUN_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libpcre2-dev libcdio-dev libtag1-dev qtkeychain-qt6-dev
    # Qt's own dialog texts in German, and a font for the windows
    qt6-translations-l10n fonts-dejavu-core)
QUILLBECK_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libcddb2-dev
    # the windows under a virtual display (screenshots), tags checked by
    # other readers, MP3 and WAV fixtures made by the encoders
    xvfb xauth python3-mutagen python3-eyed3 lame ffmpeg
    # the desktop entries checked by the desktop's own tools, a real player
    # for the remote and the default applications, the session bus
    libglib2.0-bin desktop-file-utils xdg-utils appstream mpv mpv-mpris dbus
    # genisoimage: the Joliet tests build a real CD image and list it with isoinfo
    genisoimage
    # the password store's test runs a real Secret Service and asks it with secret-tool
    gnome-keyring libsecret-tools
    # the package's tests: manual pages through groff and man, the completions
    # written and checked by a Python script and driven in bash, zsh and fish,
    # and the install watched with strace for writes into the build tree
    groff-base man-db python3 zsh fish strace)

quillbeck_install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running needs, and the packages named as arguments.
quillbeck_install_deps() {
    quillbeck_install_packages "${QUILLBECK_RUN_PACKAGES[@]}" "$@"
}

# Everything: building, running, the tests and the tools.
quillbeck_install_test_deps() {
    quillbeck_install_packages "${QUILLBECK_RUN_PACKAGES[@]}" "${QUILLBECK_TEST_PACKAGES[@]}" "$@"
}
