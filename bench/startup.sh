#!/bin/sh
# Start-up time of rlg-configurator against a minimal Qt Widgets program, each
# measured as a whole process on the offscreen platform: from exec to the
# first shown window, which closes at once (RLG_QUIT_AFTER_MS=0).
#   bench/startup.sh [BUILD_DIR] [RUNS]
# The two programs run in turns, so that a busy machine slows both alike, and
# the median of each is compared (a run that was held up says nothing). The
# processor time the runs took (user and system, from the shell's `times`)
# is compared as well: it hardly depends on what else the machine does.
set -eu
build=${1:-build}
runs=${2:-31}
export QT_QPA_PLATFORM=offscreen RLG_QUIT_AFTER_MS=0
# Keep the user's folders out of it: the file association and the window's
# settings are written there.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
minimal="$build/bin/minimal_window"
program="$build/bin/rlg-configurator"

# Microseconds one run of the program takes.
once() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Microseconds of processor time per run: `times` prints the children's user
# and system time on its second line ("0m1.230s 0m0.450s").
cputime() {
    (
        i=0
        while [ "$i" -lt "$runs" ]; do
            "$@" >/dev/null 2>&1
            i=$((i + 1))
        done
        times
    ) | awk -v runs="$runs" 'NR == 2 {
        split($1, u, /[ms]/); split($2, s, /[ms]/)
        printf "%d\n", ((u[1] + s[1]) * 60 + u[2] + s[2]) * 1000000 / runs }'
}

once "$minimal" >/dev/null # warm the caches
once "$program" >/dev/null
i=0
while [ "$i" -lt "$runs" ]; do
    once "$minimal" >>"$tmp/minimal"
    once "$program" >>"$tmp/program"
    i=$((i + 1))
done
m=$(median "$tmp/minimal")
p=$(median "$tmp/program")
mc=$(cputime "$minimal")
pc=$(cputime "$program")
echo "minimal Qt window: ${m} us per start (median of $runs), ${mc} us of processor time"
echo "rlg-configurator:  ${p} us per start (median of $runs), ${pc} us of processor time"
awk -v p="$p" -v m="$m" -v pc="$pc" -v mc="$mc" \
    'BEGIN { printf "ratio: %.2f (processor time %.2f)\n", p / m, pc / mc }'
