#!/bin/sh
# Runs every fuzz target for a bounded time on a copy of its seed corpus.
# Usage: tools/run-fuzzers.sh <fuzz build dir> <seconds per target>
# A crash, leak, sanitizer report or a single allocation of 512 MB or more
# fails the run: the readers' caps keep every accepted file well below that.
# A target's dictionary, fuzz/<target>.dict, is used when there is one.
set -eu
build="$(cd "$1" && pwd)"
seconds="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
for seeds in "$root"/fuzz/corpus/*; do
    target="$(basename "$seeds")"
    work="$build/corpus-work/$target"
    rm -rf "$work"
    mkdir -p "$work"
    cp "$seeds"/* "$work"/
    echo "-- $target (${seconds}s)"
    dict=""
    if [ -f "$root/fuzz/$target.dict" ]; then
        dict="-dict=$root/fuzz/$target.dict"
    fi
    status=0
    "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
        $dict -artifact_prefix="$build/$target-" -print_final_stats=1 "$work" >"$build/$target.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$build/$target.log"
        echo "!! $target failed (exit $status)"
        exit "$status"
    fi
    tail -n 8 "$build/$target.log"
done
