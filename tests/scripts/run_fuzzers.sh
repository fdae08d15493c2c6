#!/bin/sh
# Runs each fuzz target for the given seconds: sh tests/scripts/run_fuzzers.sh BUILD_DIR SECONDS [NAME...]
# (NAME is settings, pictures, font, music or report; all five when none is named). Each target
# grows its corpus in BUILD_DIR/fuzz/corpus/NAME from the seeds the build made; a failing input is
# kept in BUILD_DIR/fuzz/crashes/ and ends the script with an error.
set -e
build=$(realpath "$1")
seconds=$2
shift 2
[ $# -eq 0 ] && set -- settings pictures font music report
fuzz="$build/fuzz"
mkdir -p "$fuzz/crashes"
for name in "$@"; do
    # Inputs as long as the reader could take in: the picture and font buffers, a settings file
    # well past its four values, a record of a few hundred lines.
    case $name in
        pictures) max_len=40000 ;;
        font) max_len=14000 ;;
        report) max_len=32768 ;;
        *) max_len=8192 ;;
    esac
    mkdir -p "$fuzz/corpus/$name"
    echo "fuzz_$name: $seconds s"
    # Paths are absolute: the targets work in a scratch folder of their own.
    "$fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$fuzz/crashes/$name-" \
        "$fuzz/corpus/$name" "$fuzz/seeds/$name" 2>"$fuzz/$name.log" || {
        tail -n 40 "$fuzz/$name.log" >&2
        echo "fuzz_$name failed: the input is in $fuzz/crashes/" >&2
        exit 1
    }
    grep -E '^stat::number_of_executed_units' "$fuzz/$name.log" || true
done
