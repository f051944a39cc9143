#!/bin/bash
# Configures and builds one or more configurations: native, win64, win32 (default: all three and the installer).
# "installer" makes build/win64/release/Tavorin-Setup-<version>.exe from both Windows configurations' release
# programs (build win64 and win32 first).
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

make_installer() {
    cmake --build "$TAVORIN_BUILD/win64" --target installer >"$TAVORIN_BUILD/build-installer.log" 2>&1 || {
        tail -30 "$TAVORIN_BUILD/build-installer.log"
        echo "the installer was not made; full log: $TAVORIN_BUILD/build-installer.log" >&2
        return 1
    }
}

configure_and_build() {
    local cfg=$1 dir=$TAVORIN_BUILD/$1
    if [ "$cfg" = installer ]; then make_installer; return; fi
    local args=(-S "$TAVORIN_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Debug} -Wno-dev)
    case $cfg in
        native) ;;
        fuzz) args+=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTAVORIN_FUZZ=ON
                     -DBUILD_TESTING=ON -DTAVORIN_BENCHMARKS=OFF) ;;
        win64) args+=(--toolchain "$TAVORIN_ROOT/cmake/toolchains/mingw-x86_64.cmake") ;;
        win32) args+=(--toolchain "$TAVORIN_ROOT/cmake/toolchains/mingw-i686.cmake") ;;
        *) echo "unknown configuration $cfg" >&2; return 1 ;;
    esac
    # Worktrees and clones of one machine share compiled objects: paths are hashed relative to the tree.
    if command -v ccache >/dev/null; then
        args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    if [ ! -f "$dir/build.ninja" ]; then
        cmake "${args[@]}" >"$TAVORIN_BUILD/configure-$cfg.log" 2>&1 || { cat "$TAVORIN_BUILD/configure-$cfg.log"; return 1; }
    fi
    # The 32-bit configuration builds only what its test set runs unless asked for everything.
    local targets=()
    [ "$cfg" = win32 ] && [ "${TAVORIN_WIN32_TARGET:-all}" != all ] && targets=(--target "$TAVORIN_WIN32_TARGET")
    cmake --build "$dir" -j"$JOBS" "${targets[@]}" >"$TAVORIN_BUILD/build-$cfg.log" 2>&1 || {
        grep -E "error|FAILED" -A3 "$TAVORIN_BUILD/build-$cfg.log" | head -60
        echo "build of $cfg failed; full log: $TAVORIN_BUILD/build-$cfg.log" >&2
        return 1
    }
}

export CCACHE_BASEDIR=$TAVORIN_ROOT CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
mkdir -p "$TAVORIN_BUILD"
configs=("$@")
[ ${#configs[@]} = 0 ] && configs=(native win64 win32 installer)
for c in "${configs[@]}"; do
    timed "build $c" configure_and_build "$c"
done
