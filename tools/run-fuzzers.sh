#!/bin/sh
# Runs every fuzz target for a bounded time on a copy of its seed corpus.
# Usage: tools/run-fuzzers.sh <fuzz build dir> <seconds per target>
# A crash, leak or sanitizer report fails the run.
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
    status=0
    "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$build/" -print_final_stats=1 "$work" >"$build/$target.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$build/$target.log"
        echo "!! $target failed (exit $status)"
        exit "$status"
    fi
    tail -n 8 "$build/$target.log"
done
