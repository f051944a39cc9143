# Wine + Xvfb test harness (sourced). Everything it starts is recorded and ended by PID.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# The loaders by full path: once wine32:i386 is installed, /usr/bin/wine is the 32-bit one.
WINE64=/usr/lib/wine/wine64
WINE32=/usr/lib/wine/wine
# One native 64-bit server for both: it serves 32-bit clients too, and is never emulated.
WINESERVER=/usr/lib/wine/wineserver64
WINE=$WINE64

# Environment for every Wine process of a run: private prefix, quiet, no Mono/Gecko prompts.
# TAVORIN_WINE_ARCH=win32 (set by build/win32's CTest files) runs the 32-bit programs: the 32-bit loader
# in a 32-bit prefix of its own; $WINE is the loader to start programs with.
harness_env() {
    export TAVORIN_WINE_ARCH=${TAVORIN_WINE_ARCH:-win64}
    if [ "$TAVORIN_WINE_ARCH" = win32 ]; then
        WINE=$WINE32
        export WINEPREFIX=${TAVORIN_WINEPREFIX32:-$TAVORIN_BUILD/wine/prefix32}
    else
        WINE=$WINE64
        export WINEPREFIX=${WINEPREFIX:-$TAVORIN_BUILD/wine/prefix}
    fi
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
    export WINEARCH=$TAVORIN_WINE_ARCH WINESERVER
}

# harness_can_run_win32: true when 32-bit Linux programs start here (natively or through binfmt_misc)
# and the 32-bit loader is installed; scripts/setup.sh leaves the probe program in the dependency folder.
harness_can_run_win32() {
    [ -x "$WINE32" ] && [ -x "$TAVORIN_DEPS/elf32-probe" ] || return 1
    "$TAVORIN_DEPS/elf32-probe" 2>/dev/null
    [ $? = 42 ]
}

# harness_start_display: starts Xvfb on a free display (unless DISPLAY already works) and exports DISPLAY.
harness_start_display() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    local n
    # A random start keeps parallel runs from racing for the same display.
    local first=$((90 + RANDOM % 60))
    for n in $(seq $first 160) $(seq 90 $first); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 +extension GLX -nolisten tcp >/dev/null 2>&1 &
        HARNESS_XVFB_PID=$!
        export DISPLAY=":$n"
        local i
        for i in $(seq 1 100); do
            if xdpyinfo >/dev/null 2>&1; then return 0; fi
            kill -0 "$HARNESS_XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        kill "$HARNESS_XVFB_PID" 2>/dev/null
        HARNESS_XVFB_PID=
    done
    echo "harness: could not start Xvfb" >&2
    return 1
}

# harness_ensure_server: one persistent wineserver for the prefix. When this call starts it, Wine's
# services are started at once with stdio detached: a service that inherits CTest's pipes keeps every
# test waiting until the server ends.
harness_ensure_server() {
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        # rc 0: a server was started here; 2: one already runs. 9>&- keeps the lock out of the daemons.
        if "$WINESERVER" -p"${HARNESS_SERVER_LINGER:-60}" 9>&- </dev/null >/dev/null 2>&1; then
            "$WINE" wineboot 9>&- </dev/null >/dev/null 2>&1 || true
        fi
    ) 9>"$WINEPREFIX/.server.lock"
}

# harness_prefix_programs: "PID command line" of each program running in this prefix, Wine's own (the server and
# the programs of C:\windows) left out.
harness_prefix_programs() {
    local p exe cmd
    for p in /proc/[0-9]*; do
        exe=$(readlink "$p/exe" 2>/dev/null) || continue
        case ${exe##*/} in wine|wine64|wine-preloader|wine64-preloader|qemu-i386*) ;; *) continue ;; esac
        grep -qzx "WINEPREFIX=$WINEPREFIX" "$p/environ" 2>/dev/null || continue
        cmd=$(tr '\0' ' ' < "$p/cmdline" 2>/dev/null)
        case $cmd in ''|*wineserver*|[Cc]:\\[Ww]indows\\*) continue ;; esac
        echo "${p#/proc/} $cmd"
    done
}

# harness_settle_prefix [SECONDS]: at a test's start, waits (within a bound) until no program of an earlier test
# runs in the prefix, then ends what is left, and says so. A clock still ending (a 32-bit one under emulation takes
# seconds) would otherwise hold the single-instance mutex, and the next test's clock would hand its start to it
# and quit.
harness_settle_prefix() {
    local left i
    for i in $(seq 1 $((${1:-30} * 10))); do
        left=$(harness_prefix_programs)
        [ -z "$left" ] && return 0
        sleep 0.1
    done
    echo "harness: ending programs an earlier test left running in $WINEPREFIX:" >&2
    echo "$left" | sed 's/^/  /' >&2
    kill -9 $(echo "$left" | cut -d' ' -f1) 2>/dev/null
    sleep 0.5
}

# harness_boot_prefix PREFIX: Wine's own set-up of a new prefix for the run's architecture. Where the 32-bit
# Wine is installed, a 64-bit prefix would also get its 32-bit half (about 600 MB and a quarter of the time):
# as root, the set-up runs where the 32-bit libraries are hidden, so the prefix stays 64-bit only, unless
# TAVORIN_PREFIX_WOW64=1 asks for the half (a 32-bit program in a 64-bit prefix: the installer).
harness_boot_prefix() {
    local i386_dir=/usr/lib/i386-linux-gnu/wine
    if [ "${WINEARCH:-win64}" = win64 ] && [ "${TAVORIN_PREFIX_WOW64:-0}" != 1 ] && [ -d "$i386_dir" ] &&
        [ "$(id -u)" = 0 ] &&
        WINEPREFIX=$1 unshare -m sh -c 'mount -t tmpfs -o ro,size=4k none "$0" && exec "$@" wineboot -i' \
            "$i386_dir" "$WINE" </dev/null >/dev/null 2>&1; then
        return 0
    fi
    WINEPREFIX=$1 "$WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
}

# harness_ensure_prefix PREFIX: creates and prepares the prefix once (fonts, real home folders,
# unmanaged windows so hiding a top-level window does not stall without a window manager).
harness_ensure_prefix() {
    local prefix=$1
    mkdir -p "$prefix"
    (
        flock 8
        [ -f "$prefix/.tavorin-ready" ] && exit 0
        # No persistent server while preparing: each step ends with the server, so the registry is saved.
        harness_boot_prefix "$prefix"
        WINEPREFIX=$prefix "$WINESERVER" -w
        local fonts=$prefix/drive_c/windows/Fonts
        mkdir -p "$fonts"
        cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
        local user_dir
        for user_dir in "$prefix"/drive_c/users/*/; do
            local d
            for d in Desktop Documents Music Pictures Videos Downloads Templates; do
                if [ -L "$user_dir$d" ]; then rm -f "$user_dir$d"; mkdir -p "$user_dir$d"; fi
            done
        done
        WINEPREFIX=$prefix "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
            </dev/null >/dev/null 2>&1
        # The metric-compatible Liberation faces installed as the Windows core fonts they stand for, so "Arial"
        # and "Courier New" are installed families as on Windows (the kit's font choice looks for them).
        local face
        for face in "Arial=Liberation Sans" "Courier New=Liberation Mono" "Times New Roman=Liberation Serif"; do
            WINEPREFIX=$prefix "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" \
                /t REG_SZ /d "${face#*=}" /f </dev/null >/dev/null 2>&1
        done
        WINEPREFIX=$prefix "$WINESERVER" -w
        touch "$prefix/.tavorin-ready"
    ) 8>"$prefix.lock"
}

# harness_fresh_prefix: a new private prefix for this run. Prepared prefixes are copied from a template kept
# beside the dependencies (one per architecture, Wine version and preparation steps): Wine's own set-up of a
# prefix takes seconds, and under emulation (32-bit) most of a minute, where a copy takes one.
harness_fresh_prefix() {
    harness_env
    if [ -d "$WINEPREFIX" ]; then WINEPREFIX=$WINEPREFIX "$WINESERVER" -k 2>/dev/null || true; fi
    rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
    local key template
    key=$( { "$WINE64" --version; echo "$WINEARCH ${TAVORIN_PREFIX_WOW64:-0} $(id -u)"
             declare -f harness_boot_prefix harness_ensure_prefix; } 2>/dev/null | md5sum | cut -c1-12)
    template=$TAVORIN_DEPS/wine-templates/$WINEARCH-$key
    if [ -f "$template/.tavorin-ready" ] && cp -a "$template" "$WINEPREFIX" 2>/dev/null; then
        return 0
    fi
    rm -rf "$WINEPREFIX"
    harness_ensure_prefix "$WINEPREFIX" || return 1
    # The template is taken before any test ran in the prefix; a half-copied one is never used.
    rm -rf "$template" "$template.tmp"
    mkdir -p "${template%/*}"
    cp -a "$WINEPREFIX" "$template.tmp" && mv "$template.tmp" "$template" || rm -rf "$template.tmp"
}

# harness_stop: ends the wineserver of the prefix and the Xvfb this shell started.
harness_stop() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        WINEPREFIX=$WINEPREFIX "$WINESERVER" -k 2>/dev/null || true
    fi
    if [ -n "${HARNESS_XVFB_PID:-}" ]; then
        kill "$HARNESS_XVFB_PID" 2>/dev/null || true
        wait "$HARNESS_XVFB_PID" 2>/dev/null || true
        HARNESS_XVFB_PID=
    fi
}

# harness_screenshot FILE: the whole virtual screen as PNG.
harness_screenshot() {
    /usr/bin/import -display "$DISPLAY" -window root "$1" 2>/dev/null
}
