#!/bin/sh
# Installs what is missing, builds the program, checks the bundled catalogue
# and starts the configurator on the example project (or on the arguments
# given). Without a display (a fresh machine, a remote shell) it runs on a
# virtual one; RLG_QUIT_AFTER_MS closes the window after that many
# milliseconds.
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only what the window needs; the test command builds the tests, benchmarks
# and the rest.
cmake --build build --target program

./build/bin/rlgtool verify build/bin/RLG-3.cfg

# The example crossing, built from data/example.json beside the program.
if [ "$#" -eq 0 ]; then
    set -- build/bin/example.RLG
fi

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a ./build/bin/rlg-configurator "$@"
fi
exec ./build/bin/rlg-configurator "$@"
