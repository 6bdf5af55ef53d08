#!/bin/sh
# Installs what is missing, builds everything and runs every test: once in a
# normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Also checks the formatting and that the core never includes the UI layer.
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== layers"
if grep -rn '#include "ui/' src/core; then
    echo "src/core must not include the UI layer" >&2
    exit 1
fi
if grep -rn '#include "core/\(model\|io\|scheme\)/' src/core/bytes; then
    echo "src/core/bytes must not include the rest of the core" >&2
    exit 1
fi
if grep -rn '#include "core/io/' src/core/model src/core/scheme; then
    echo "the model and the scheme objects must not include the file formats" >&2
    exit 1
fi

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test under ASan and UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRLG_SANITIZE=ON \
      -DRLG_BUILD_BENCHMARKS=OFF
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
