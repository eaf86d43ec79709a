#!/bin/sh
# Installs the Debian packages the game and its tests need; does nothing when
# they are all present. Safe to run again and again.
set -eu

# GLFW opens libXcursor, libXi, libXinerama and libXrandr at run time; nothing
# else pulls them in, so they are listed here. libxtst-dev: a test clicks the
# real game through the XTEST extension.
PACKAGES="build-essential cmake pkg-config ninja-build \
libglfw3-dev libgl1-mesa-dev libgl1-mesa-dri libx11-dev libxtst-dev \
libxcursor1 libxi6 libxinerama1 libxrandr2 \
rapidjson-dev libstb-dev python3 python3-glad \
libopenal-dev libopenal1 libvorbis-dev \
googletest libgtest-dev libgmock-dev libbenchmark-dev \
clang-14 libclang-rt-14-dev \
xvfb xauth"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "Missing packages:$missing; installing them needs root (or sudo)." >&2
    exit 1
fi
echo "Installing:$missing"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
