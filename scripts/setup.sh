#!/bin/bash
# Installs what building and testing need on a Debian 12 machine (run as root; idempotent):
# apt packages, then static libpng/libjpeg-turbo (from Debian's source packages) and GoogleTest
# for both MinGW targets into $TAVORIN_DEPS. A finished dependency build is kept and reused.
# The 32-bit programs are tested under Debian's 32-bit Wine; where the kernel runs no 32-bit Linux
# programs, its loader runs under qemu-i386 (bookworm-backports) registered through binfmt_misc.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

APT_PACKAGES=(
    g++ cmake ninja-build nasm dpkg-dev pkg-config
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libz-mingw-w64-dev
    wine wine64 fonts-wine fonts-liberation xvfb xauth x11-utils imagemagick xdotool faketime xcompmgr
    googletest libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libjpeg-dev zlib1g-dev
    clang-14 libclang-rt-14-dev
    pulseaudio ccache
    nsis
)
# The 32-bit Wine with the X, GL and sound libraries it loads at run time (recommended, so named here).
APT_I386=(
    wine32 libgl1 libglx-mesa0 libgl1-mesa-dri libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1
    libxrandr2 libxrender1 libxxf86vm1 libxkbcommon0 libasound2-plugins libpulse0
)
# bookworm's qemu 7.2 spends over a minute of CPU in every Wine start; the backport (10) does not.
QEMU_SUITE=bookworm-backports

# installed NAME[:ARCH]: one read of dpkg's list for all the checks (a query per package costs seconds).
INSTALLED=
HOST_ARCH=$(dpkg --print-architecture)
installed() {
    [ -n "$INSTALLED" ] || INSTALLED=$(dpkg-query -W -f='${Package}:${Architecture} ${Status}\n' 2>/dev/null |
                                       sed -n 's/ install ok installed$//p')
    case $1 in
        *:*) grep -qxF "$1" <<<"$INSTALLED" ;;
        *) grep -qx -e "$1:$HOST_ARCH" -e "$1:all" <<<"$INSTALLED" ;;
    esac
}

# A 96-byte i386 Linux program that exits with 42: the test of whether 32-bit programs start here.
write_elf32_probe() {
    local f=$TAVORIN_DEPS/elf32-probe
    mkdir -p "$TAVORIN_DEPS"
    {
        printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
        printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00'
        printf '\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
        printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
        printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
        printf '\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80'  # exit(42) through int 0x80
    } > "$f.tmp"
    chmod +x "$f.tmp" && mv "$f.tmp" "$f"
}
elf32_runs() { "$TAVORIN_DEPS/elf32-probe" 2>/dev/null; [ $? = 42 ]; }
BINFMT=/proc/sys/fs/binfmt_misc
# Decided once, before any registration of ours: does the kernel itself run 32-bit programs?
native_elf32() {
    [ -e "$BINFMT/qemu-i386" ] && return 1
    elf32_runs
}

apt_setup() {
    local missing=() p
    for p in "${APT_PACKAGES[@]}"; do installed "$p" || missing+=("$p"); done
    for p in "${APT_I386[@]}"; do installed "$p:i386" || missing+=("$p:i386"); done
    local need_qemu=0 need_i386=0 need_bpo=0
    if [ "$EMULATE_I386" = 1 ]; then
        case $(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null) in 1:[1-9][0-9].*) ;; *) need_qemu=1 ;; esac
        grep -rqs "$QEMU_SUITE" /etc/apt/sources.list /etc/apt/sources.list.d/ || need_bpo=1
    fi
    dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1
    local need_src=0
    grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/ ||
        need_src=1
    [ ${#missing[@]} = 0 ] && [ $need_src = 0 ] && [ $need_qemu = 0 ] && [ -f "$TAVORIN_DEPS/.apt-updated" ] &&
        return 0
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
    if [ $need_bpo = 1 ]; then
        # Backports are installed only by name and release (-t): nothing else is upgraded from them.
        cat > /etc/apt/sources.list.d/debian-backports.sources <<EOT
Types: deb
URIs: http://deb.debian.org/debian
Suites: $QEMU_SUITE
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOT
    fi
    [ $need_i386 = 1 ] && dpkg --add-architecture i386
    apt-get update -qq
    if [ ${#missing[@]} != 0 ]; then
        apt-get install -y -qq --no-install-recommends --no-upgrade "${missing[@]}"
    fi
    if [ $need_qemu = 1 ]; then
        apt-get install -y -qq --no-install-recommends -t "$QEMU_SUITE" qemu-user
    fi
    mkdir -p "$TAVORIN_DEPS" && touch "$TAVORIN_DEPS/.apt-updated"
}

# Registers qemu-i386 for i386 programs (kernel state: again after every boot). F opens the emulator now,
# so it also serves processes that see another root or mount namespace.
binfmt_setup() {
    if [ "$EMULATE_I386" = 0 ]; then
        echo "32-bit programs run natively"
        return 0
    fi
    if [ ! -e "$BINFMT/qemu-i386" ]; then
        [ -e "$BINFMT/register" ] || mount -t binfmt_misc binfmt_misc "$BINFMT"
        local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
        local mask='\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
        echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:F" > "$BINFMT/register"
    fi
    elf32_runs || { echo "32-bit programs do not start under qemu-i386" >&2; return 1; }
    echo "32-bit programs run under $(/usr/bin/qemu-i386 --version | head -1)"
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
write_elf32_probe
EMULATE_I386=1
if native_elf32; then
    EMULATE_I386=0
    echo "setup: this kernel runs 32-bit programs: no emulation set up, the plain 32-bit Wine loader is used"
fi
step apt apt_setup
step binfmt binfmt_setup
step toolchains write_toolchains
step sources fetch_sources
step deps-x86_64 build_arch x86_64
step deps-i686 build_arch i686
