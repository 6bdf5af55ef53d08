#!/bin/sh
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# while on a corpus seeded from the repository's samples, then tells how many
# inputs each ran and what it found. Not part of CI.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]
#
# SECONDS per target (default 180); targets: projectfile, projectjson,
# catalogue, flashimage (default all). Corpora grow in build-fuzz/corpus/,
# findings (inputs that crashed or broke a target's rule) land in
# build-fuzz/findings/<target>/, each run's log in build-fuzz/<target>.log.
# fuzz/<target>.dict, when there is one, gives libFuzzer the format's words.
set -eu
cd "$(dirname "$0")/.."

seconds=${1:-180}
[ $# -gt 0 ] && shift
targets=${*:-projectfile projectjson catalogue flashimage}

launcher=
if command -v ccache >/dev/null; then
    launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRLG_FUZZ=ON -DRLG_BUILD_TESTS=OFF -DRLG_BUILD_BENCHMARKS=OFF $launcher >/dev/null
cmake --build build-fuzz --target fuzzers rlgtool catalogue

bin=build-fuzz/bin
corpus=build-fuzz/corpus
mkdir -p "$corpus/projectfile" "$corpus/projectjson" "$corpus/catalogue" "$corpus/flashimage"

# Seeds: the sample projects, their JSON and flash images, the catalogues.
for project in tests/data/*/project.RLG; do
    case=$(basename "$(dirname "$project")")
    cp "$project" "$corpus/projectfile/$case"
    "$bin/rlgtool" --catalogue "$bin/RLG-3.cfg" show --json "$project" \
        >"$corpus/projectjson/$case.json" 2>/dev/null || rm -f "$corpus/projectjson/$case.json"
    "$bin/rlgtool" --catalogue "$bin/RLG-3.cfg" image "$project" 0 \
        "$corpus/flashimage/$case.img" 2>/dev/null || true
done
cp data/example.json "$corpus/projectjson/example.json"
cp tests/data/flash_one_phase/image.k0 tests/data/flash_one_phase/damaged.k0 "$corpus/flashimage/"
cp "$bin/RLG-3.cfg" "$corpus/catalogue/bundled.cfg"
"$bin/rlgtool" seal --cp1251 tests/data/cli/one-model.cfg.txt "$corpus/catalogue/one-model.cfg"

status=0
for target in $targets; do
    case $target in
        projectfile) max_len=16384 ;;
        projectjson) max_len=65536 ;;
        catalogue) max_len=8192 ;;
        flashimage) max_len=4096 ;;
        *) echo "unknown target $target" >&2; exit 2 ;;
    esac
    findings=build-fuzz/findings/$target
    mkdir -p "$findings"
    log=build-fuzz/$target.log
    echo "== $target: $seconds s"
    dict=
    if [ -f "fuzz/$target.dict" ]; then
        dict=-dict=fuzz/$target.dict
    fi
    "$bin/${target}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 $dict \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus/$target" >"$log" 2>&1 || true
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    found=$(find "$findings" -type f | wc -l)
    echo "$target: ${runs:-?} inputs run, $found findings (log $log)"
    if [ "$found" -gt 0 ]; then
        status=1
    fi
done
exit $status
