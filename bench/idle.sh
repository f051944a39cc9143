#!/bin/bash
# The idle clock's cost against the OpenGL floors of the shared anchors, side by side in one run under Wine on
# one Xvfb display: glclock.c (a textured quad and three hands) and litclock.c (this clock's own picture drawn the
# cheapest way: the default face, the shadows and the lit hands). CPU and private memory of each process while
# nothing happens, and the warm start to the first drawn face. Run on request; not part of scripts/test.sh. Only
# the ratios of one run mean anything on a shared machine.
#
#   bench/idle.sh [--seconds N] [--settle N] [--starts N] [--no-idle] [--no-start] [--exe PATH] [--gdi]
#                 [--keep-prefix] [--smaps DIR]
#
# --seconds: idle sampling time (60); --settle: wait after the first drawn face before sampling (10);
# --starts: counted warm starts of each program, best taken (3); --exe: the clock to measure (default
# build/win64/release/Tavorin.exe, built by `scripts/build.sh win64`); --gdi: gdiclock as a third program;
# --keep-prefix: reuse build/bench/prefix (the clock's settings and registry values are removed either way);
# --smaps: at the end of the idle run, keep each program's /proc/PID/smaps in DIR/NAME.smaps (where the private
# memory goes, mapping by mapping).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
unset DISPLAY
source "$ROOT/scripts/lib/harness.sh"

SECONDS_IDLE=60 SETTLE=10 STARTS=3 DO_IDLE=1 DO_START=1 WITH_GDI=0 KEEP_PREFIX=0 SMAPS_DIR=
EXE=$TAVORIN_BUILD/win64/release/Tavorin.exe
ANCHORS=${TAVORIN_ANCHORS:-$ROOT/../../shared/anchors}
[ -d "$ANCHORS" ] || ANCHORS=/work/shared/anchors
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) SECONDS_IDLE=$2; shift ;;
        --settle) SETTLE=$2; shift ;;
        --starts) STARTS=$2; shift ;;
        --no-idle) DO_IDLE=0 ;;
        --no-start) DO_START=0 ;;
        --exe) EXE=$(realpath "$2"); shift ;;
        --gdi) WITH_GDI=1 ;;
        --keep-prefix) KEEP_PREFIX=1 ;;
        --smaps) SMAPS_DIR=$(realpath -m "$2"); shift ;;
        -h|--help) sed -n 2,18p "$0"; exit 0 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -f "$EXE" ] || { echo "no $EXE: build it with scripts/build.sh win64" >&2; exit 1; }

OUT=$TAVORIN_BUILD/bench
mkdir -p "$OUT/anchors"
CC=x86_64-w64-mingw32-gcc-posix
for a in glclock gdiclock litclock; do
    libs=(-lgdi32)
    [ $a = gdiclock ] || libs=(-lopengl32 -lgdi32)
    if [ ! -f "$OUT/anchors/$a.exe" ] || [ "$ANCHORS/$a.c" -nt "$OUT/anchors/$a.exe" ]; then
        $CC -O2 -mwindows -static -o "$OUT/anchors/$a.exe" "$ANCHORS/$a.c" "${libs[@]}" -lm || exit 1
    fi
done
# litclock shows the clock's own default face, as a 24-bit BMP over black.
FACE=$OUT/anchors/face.bmp
if [ ! -f "$FACE" ] || [ "$ROOT/resources/default-clock.png" -nt "$FACE" ]; then
    convert "$ROOT/resources/default-clock.png" -background black -alpha remove "BMP3:$FACE" || exit 1
fi

export WINEPREFIX=$OUT/prefix
harness_env
if [ $KEEP_PREFIX = 1 ]; then harness_ensure_prefix "$WINEPREFIX"; else harness_fresh_prefix; fi
harness_start_display || exit 1
harness_ensure_server

PIDS=()
cleanup() {
    local p
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null; done
    PIDS=()
}
finish() { cleanup; harness_stop; }
trap finish EXIT

# The default style: no settings file and no stored choices from an earlier run.
forget_clock_settings() {
    local d
    for d in "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Tavorin "$WINEPREFIX"/drive_c/users/*/Application\ Data/Tavorin; do
        rm -rf "$d"
    done
    "$WINE" reg delete 'HKCU\Software\Qelvor\Tavorin' /f </dev/null >/dev/null 2>&1 || true
}

# start NAME EXE: starts a program in the background; its Linux PID is in STARTED_PID.
start() {
    local exe=$2 args=()
    [ "$1" = litclock ] && args=("Z:${FACE//\//\\}")
    "$WINE" "$exe" "${args[@]}" </dev/null >/dev/null 2>&1 &
    STARTED_PID=$!
    PIDS+=("$STARTED_PID")
}

# stop PID TITLE: ends the program and waits (at most 10 s) until its window is gone from the screen, so the next
# start cannot find the old one.
stop() {
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    local i
    for i in $(seq 1 100); do
        [ -z "$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null)" ] && break
        sleep 0.1
    done
    local keep=() p
    for p in "${PIDS[@]}"; do [ "$p" = "$1" ] || keep+=("$p"); done
    PIDS=("${keep[@]}")
}

# drawn X Y W H: true when that part of the screen is no longer one flat colour (the face was drawn).
drawn() {
    local sd
    sd=$(/usr/bin/import -display "$DISPLAY" -window root -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray \
        -format '%[fx:standard_deviation]' info: 2>/dev/null) || return 1
    awk -v s="${sd:-0}" 'BEGIN { exit !(s > 0.02) }'
}

# wait_drawn NAME PID: waits (at most 60 s) for the program's visible window titled NAME to show a drawn face
# (the middle of its top 301 x 301 square) while the program runs.
wait_drawn() {
    local deadline=$((SECONDS + 60)) id= x y
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$2" 2>/dev/null || return 1
        if [ -z "$id" ]; then
            id=$(xdotool search --onlyvisible --pid "$2" --name "^$1\$" 2>/dev/null | head -1)
            [ -n "$id" ] || id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
            if [ -n "$id" ]; then
                eval "$(xdotool getwindowgeometry --shell "$id")"
                x=$((X + 40)) y=$((Y + 40))
            fi
        fi
        [ -n "$id" ] && drawn "$x" "$y" 220 220 && return 0
        sleep 0.02
    done
    return 1
}

now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }

# The programs' window titles.
declare -A TITLE=([clock]=Clock [glclock]=GlClock [litclock]=LitClock [gdiclock]=GdiClock)
declare -A EXES=([clock]=$EXE [glclock]=$OUT/anchors/glclock.exe [litclock]=$OUT/anchors/litclock.exe
    [gdiclock]=$OUT/anchors/gdiclock.exe)
NAMES=(clock glclock litclock)
[ $WITH_GDI = 1 ] && NAMES+=(gdiclock)

load() { cut -d' ' -f1-3 /proc/loadavg; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }
private_kb() {
    awk '/^Private_(Clean|Dirty):/ { s += $2 } END { print s + 0 }' "/proc/$1/smaps_rollup" 2>/dev/null
}

echo "clock: $EXE"
echo "load before: $(load)"

if [ $DO_START = 1 ]; then
    forget_clock_settings
    declare -A BEST
    # One start of each first, not counted: it fills the caches (a warm start is the case measured).
    for round in $(seq 0 "$STARTS"); do
        for n in "${NAMES[@]}"; do
            [ $n = gdiclock ] && continue
            t0=$(now_ms)
            start "$n" "${EXES[$n]}"
            pid=$STARTED_PID
            if wait_drawn "${TITLE[$n]}" "$pid"; then
                ms=$(( $(now_ms) - t0 ))
                [ "$round" = 0 ] || printf '  start %-8s round %d: %5d ms\n' "$n" "$round" "$ms"
                if [ "$round" != 0 ] && { [ -z "${BEST[$n]:-}" ] || [ "$ms" -lt "${BEST[$n]}" ]; }; then BEST[$n]=$ms; fi
            else
                echo "  start $n round $round: no drawn face (ended or 60 s passed)" >&2
            fi
            stop "$pid" "${TITLE[$n]}"
            forget_clock_settings
            sleep 1
        done
    done
    echo "load after starts: $(load)"
fi

if [ $DO_IDLE = 1 ]; then
    forget_clock_settings
    declare -A PID
    for n in "${NAMES[@]}"; do
        start "$n" "${EXES[$n]}"
        PID[$n]=$STARTED_PID
    done
    for n in "${NAMES[@]}"; do
        wait_drawn "${TITLE[$n]}" "${PID[$n]}" || { echo "$n drew no face" >&2; exit 1; }
    done
    sleep "$SETTLE"
    declare -A T0 MSUM MMIN MMAX
    for n in "${NAMES[@]}"; do T0[$n]=$(ticks "${PID[$n]}"); MSUM[$n]=0; MMIN[$n]=999999999; MMAX[$n]=0; done
    samples=0
    start_ms=$(now_ms)
    end_ms=$((start_ms + SECONDS_IDLE * 1000))
    while :; do
        for n in "${NAMES[@]}"; do
            kb=$(private_kb "${PID[$n]}")
            [ -n "$kb" ] || { echo "$n ended during the run" >&2; exit 1; }
            MSUM[$n]=$((MSUM[$n] + kb))
            [ "$kb" -lt "${MMIN[$n]}" ] && MMIN[$n]=$kb
            [ "$kb" -gt "${MMAX[$n]}" ] && MMAX[$n]=$kb
        done
        samples=$((samples + 1))
        [ "$(now_ms)" -ge "$end_ms" ] && break
        sleep 1
    done
    elapsed=$(( $(now_ms) - start_ms ))
    if [ -n "$SMAPS_DIR" ]; then
        mkdir -p "$SMAPS_DIR"
        for n in "${NAMES[@]}"; do cp "/proc/${PID[$n]}/smaps" "$SMAPS_DIR/$n.smaps" 2>/dev/null; done
    fi
    hz=$(getconf CLK_TCK)
    echo "idle: ${SECONDS_IDLE} s, $samples memory samples, load after: $(load)"
    printf '  %-9s %10s %12s %12s %12s\n' program 'CPU %' 'private MB' 'min MB' 'max MB'
    declare -A CPU MEM
    for n in "${NAMES[@]}"; do
        t=$(ticks "${PID[$n]}")
        CPU[$n]=$(awk -v d=$((t - T0[$n])) -v hz="$hz" -v ms="$elapsed" 'BEGIN { printf "%.3f", d / hz / (ms / 1000) * 100 }')
        MEM[$n]=$(awk -v s="${MSUM[$n]}" -v c=$samples 'BEGIN { printf "%.1f", s / c / 1024 }')
        printf '  %-9s %10s %12s %12.1f %12.1f\n' "$n" "${CPU[$n]}" "${MEM[$n]}" \
            "$(awk -v k="${MMIN[$n]}" 'BEGIN { print k / 1024 }')" "$(awk -v k="${MMAX[$n]}" 'BEGIN { print k / 1024 }')"
    done
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
    for f in glclock litclock; do
        echo "  ratio clock/$f: CPU $(ratio "${CPU[clock]}" "${CPU[$f]}")  memory $(ratio "${MEM[clock]}" "${MEM[$f]}")"
    done
fi

if [ $DO_START = 1 ]; then
    echo "warm start to the first drawn face, best of $STARTS:"
    for n in clock glclock litclock; do printf '  %-9s %6s ms\n' "$n" "${BEST[$n]:-n/a}"; done
    for f in glclock litclock; do
        if [ -n "${BEST[clock]:-}" ] && [ -n "${BEST[$f]:-}" ]; then
            echo "  ratio clock/$f: $(awk -v a="${BEST[clock]}" -v b="${BEST[$f]}" 'BEGIN { printf "%.2f", a / b }')"
        fi
    done
fi
