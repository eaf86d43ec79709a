#!/bin/sh
# Installs the Debian packages the game and its tests need; does nothing when
# they are all present. Safe to run again and again.
set -eu

PACKAGES="build-essential cmake pkg-config ninja-build \
libglfw3-dev libgl1-mesa-dev libgl1-mesa-dri libx11-dev \
rapidjson-dev libstb-dev python3 python3-glad \
libopenal-dev libopenal1 \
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

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
