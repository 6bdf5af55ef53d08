#!/bin/sh
# Installs what is missing, builds the program and runs its main job on the
# bundled catalogue.
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

./build/bin/rlgtool verify build/bin/RLG-3.cfg
./build/bin/rlgtool models
