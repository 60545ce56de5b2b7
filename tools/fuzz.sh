#!/usr/bin/env bash
# Builds and runs a fuzz target with clang's libFuzzer, address and
# undefined-behaviour sanitizers: tools/fuzz.sh TARGET [SECONDS].
# TARGET is a file fuzz/TARGET_fuzz.cpp; its seeds are fuzz/seeds/TARGET/,
# and new inputs it finds go to a corpus folder under build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
case $target in
    id3v2splice)
        sources=(src/metadata/id3v2splice.cpp src/metadata/id3v2frames.cpp src/metadata/id3v2values.cpp
                 src/metadata/genres.cpp) ;;
    *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
mkdir -p build-fuzz/corpus-"$target"
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -Isrc \
    $(pkg-config --cflags Qt6Core taglib) -DQT_NO_CAST_FROM_ASCII \
    fuzz/"$target"_fuzz.cpp "${sources[@]}" $(pkg-config --libs Qt6Core taglib) \
    -o build-fuzz/"$target"_fuzz
build-fuzz/"$target"_fuzz -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
    build-fuzz/corpus-"$target" fuzz/seeds/"$target"
