#!/usr/bin/env bash
# Sets up what is missing, builds a Release build into build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
quillbeck_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBECK_TESTS=OFF >/dev/null
cmake --build build
exec build/mp3quillbeck "$@"
