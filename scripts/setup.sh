#!/bin/bash
# Installs what building and testing need on a Debian 12 machine (run as root; idempotent):
# apt packages, then static libpng/libjpeg-turbo (from Debian's source packages) and GoogleTest
# for both MinGW targets into $TAVORIN_DEPS. A finished dependency build is kept and reused.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

APT_PACKAGES=(
    g++ cmake ninja-build nasm dpkg-dev pkg-config
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libz-mingw-w64-dev
    wine wine64 fonts-wine fonts-liberation xvfb xauth x11-utils imagemagick xdotool faketime
    googletest libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libjpeg-dev zlib1g-dev
    clang-14 libclang-rt-14-dev
    pulseaudio ccache
    nsis
)

apt_setup() {
    local missing=()
    for p in "${APT_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    local need_src=0
    grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/ ||
        need_src=1
    [ ${#missing[@]} = 0 ] && [ $need_src = 0 ] && [ -f "$TAVORIN_DEPS/.apt-updated" ] && return 0
    if [ "$(id -u)" != 0 ]; then
        echo "setup: missing packages (${missing[*]}); run as root" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if [ $need_src = 1 ]; then
        # Only bookworm and bookworm-updates: the security archive's source files fail to download here.
        cat > /etc/apt/sources.list.d/debian-src.sources <<'EOT'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOT
    fi
    apt-get update -qq
    if [ ${#missing[@]} != 0 ]; then
        apt-get install -y -qq --no-install-recommends --no-upgrade "${missing[@]}"
    fi
    mkdir -p "$TAVORIN_DEPS" && touch "$TAVORIN_DEPS/.apt-updated"
}

write_toolchains() {
    mkdir -p "$TAVORIN_DEPS"
    # The toolchain files in the tree find the prefixes through this variable or the default cache path.
    echo "$TAVORIN_DEPS" > "$TAVORIN_DEPS/.path"
}

fetch_sources() {
    mkdir -p "$TAVORIN_DEPS/src"
    cd "$TAVORIN_DEPS/src"
    if ! ls -d libpng1.6-*/ >/dev/null 2>&1; then apt-get source -qq libpng1.6; fi
    if ! ls -d libjpeg-turbo-*/ >/dev/null 2>&1; then apt-get source -qq libjpeg-turbo; fi
}

build_arch() {
    local arch=$1 tc=$TAVORIN_ROOT/cmake/toolchains/mingw-$1.cmake prefix=$TAVORIN_DEPS/prefix-$1
    local stamp=$prefix/.done-v1
    [ -f "$stamp" ] && return 0
    local png jpg
    png=$(ls -d "$TAVORIN_DEPS"/src/libpng1.6-*/ | head -1)
    jpg=$(ls -d "$TAVORIN_DEPS"/src/libjpeg-turbo-*/ | head -1)
    local b=$TAVORIN_DEPS/build
    rm -rf "$b/jpeg-$arch" "$b/png-$arch" "$b/gtest-$arch"
    export MINGW_DEPS_PREFIX=$prefix
    cmake -S "$jpg" -B "$b/jpeg-$arch" -G Ninja --toolchain "$tc" -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON
    cmake --build "$b/jpeg-$arch" -j"$JOBS" && cmake --install "$b/jpeg-$arch"
    cmake -S "$png" -B "$b/png-$arch" -G Ninja --toolchain "$tc" -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    cmake --build "$b/png-$arch" -j"$JOBS" && cmake --install "$b/png-$arch"
    cmake -S /usr/src/googletest -B "$b/gtest-$arch" -G Ninja --toolchain "$tc" -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON
    cmake --build "$b/gtest-$arch" -j"$JOBS" && cmake --install "$b/gtest-$arch"
    touch "$stamp"
}

step() {
    local name=$1; shift
    mkdir -p "$TAVORIN_DEPS/logs"
    local logf=$TAVORIN_DEPS/logs/$name.log
    if ! timed "$name" "$@" > "$logf" 2>&1; then
        echo "setup: step $name failed; last lines of $logf:" >&2
        tail -30 "$logf" >&2
        exit 1
    fi
    tail -1 "$logf"
}

log "setup (dependencies in $TAVORIN_DEPS)"
step apt apt_setup
step toolchains write_toolchains
step sources fetch_sources
step deps-x86_64 build_arch x86_64
step deps-i686 build_arch i686
