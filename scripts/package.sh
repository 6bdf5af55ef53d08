#!/bin/sh
# Builds the Debian package rlg-configurator_<version>_amd64.deb in
# build-package/ and checks it with lintian. Run as root on Debian 12 (it
# installs what is missing); the package then installs with
#   apt install ./build-package/rlg-configurator_*_amd64.deb
# RLG_MAINTAINER="Name <address>" in the environment names another
# maintainer (see cmake/RlgPackaging.cmake).
set -eu
cd "$(dirname "$0")/.."

./scripts/install-deps.sh dpkg-dev lintian desktop-file-utils

# Debian's hardening flags, as a package built by dpkg-buildpackage gets them.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DRLG_BUILD_TESTS=OFF -DRLG_BUILD_BENCHMARKS=OFF \
      "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
      "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" \
      ${CMAKE_CXX_COMPILER_LAUNCHER:+"-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER"} \
      ${RLG_MAINTAINER:+"-DRLG_MAINTAINER=$RLG_MAINTAINER"}
cmake --build build-package
(cd build-package && cpack)

deb=$(ls build-package/rlg-configurator_*_amd64.deb)
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
echo "== lintian"
lintian --info "$deb"
