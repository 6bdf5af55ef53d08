#!/bin/sh
# Start-up time of rlg-configurator against a minimal Qt Widgets program, each
# measured as a whole process on the offscreen platform: from exec to the
# first shown window, which closes at once (RLG_QUIT_AFTER_MS=0).
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -eu
build=${1:-build}
runs=${2:-20}
export QT_QPA_PLATFORM=offscreen RLG_QUIT_AFTER_MS=0
# Keep the user's folders out of it: the file association writes there.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"

measure() {
    "$@" >/dev/null 2>&1 # warm the caches
    start=$(date +%s%N)
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$@" >/dev/null 2>&1
        i=$((i + 1))
    done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 1000))
}

minimal=$(measure "$build/bin/minimal_window")
program=$(measure "$build/bin/rlg-configurator")
echo "minimal Qt window: ${minimal} us per start"
echo "rlg-configurator:  ${program} us per start"
awk -v p="$program" -v m="$minimal" 'BEGIN { printf "ratio: %.2f\n", p / m }'
