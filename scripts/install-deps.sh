#!/bin/sh
# Installs what building and testing need on Debian 12, skipping what is
# already there, and the further packages named as arguments (the package
# build asks for its tools so). Run as root.
set -eu

packages="cmake ninja-build g++ lld pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev \
libgif-dev fp-utils libchm-bin googletest libgtest-dev libbenchmark-dev clang-format xvfb xauth $*"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing
fi
