#!/bin/sh
# Installs what is missing, builds the default and sanitizer builds, and runs
# every test and fuzz target. Any failure fails the run.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh

# Window tests need an X display; start a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && [ -z "${HEXFORGE_UNDER_XVFB:-}" ]; then
    export HEXFORGE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1

for preset in default asan; do
    echo "== build: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    echo "== test: $preset"
    ctest --preset "$preset"
done

echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
./tools/run-fuzzers.sh build/fuzz "${HEXFORGE_FUZZ_SECONDS:-30}"
echo "== all tests passed"
