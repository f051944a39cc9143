#!/bin/bash
# The clock's memory over many screen-saver runs: the release clock under Wine on Xvfb, the saver started by its
# request (bench/saver-request) and ended by a key, again and again; after each run the private dirty memory of
# the process and the executable anonymous mappings (llvmpipe's compiled code), and at some runs glibc's heap
# figures through gdb (as bench/clock-heap.sh takes them: bytes in use, bytes taken from the system, the number of
# glibc arenas); also the process's threads, and its windows, GDI and USER objects and handles as Windows counts
# them. At the end the mappings whose private dirty memory grew most after the warm runs and the brk heap band by
# band (bench/heap-walk.py). Run on request; not part of the tests.
#
#   bench/saver-memory.sh [--runs N] [--warm N] [--show S] [--heap-every N] [--exe PATH]
#
# --runs: saver runs (205); --warm: runs before the growth is counted (5); --show: seconds each saver is shown
# before the key (1.2; input in the first half second only records); --heap-every: gdb's heap figures after every
# Nth run and the first (50; 0: never; needs gdb); --exe: the clock (build/win64/release/Tavorin.exe).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
unset DISPLAY
source "$ROOT/scripts/lib/harness.sh"

RUNS=205 WARM=5 SHOW=1.2 HEAP_EVERY=50
EXE=$TAVORIN_BUILD/win64/release/Tavorin.exe
while [ $# -gt 0 ]; do
    case $1 in
        --runs) RUNS=$2; shift ;;
        --warm) WARM=$2; shift ;;
        --show) SHOW=$2; shift ;;
        --heap-every) HEAP_EVERY=$2; shift ;;
        --exe) EXE=$(realpath "$2"); shift ;;
        -h|--help) sed -n 2,12p "$0"; exit 0 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -f "$EXE" ] || { echo "no $EXE: build it with scripts/build.sh win64" >&2; exit 1; }
[ "$HEAP_EVERY" = 0 ] || command -v gdb >/dev/null || { echo "needs gdb (or --heap-every 0)" >&2; exit 1; }

OUT=$TAVORIN_BUILD/bench
mkdir -p "$OUT/anchors"
REQ=$OUT/anchors/saver_request.exe
SRC=$ROOT/bench/saver-request/saver_request.c
if [ ! -f "$REQ" ] || [ "$SRC" -nt "$REQ" ]; then
    x86_64-w64-mingw32-gcc-posix -O2 -static -o "$REQ" "$SRC" || exit 1
fi

export WINEPREFIX=$OUT/prefix
harness_env
harness_fresh_prefix
harness_start_display || exit 1
harness_ensure_server

TMP=$(mktemp -d)
CLOCK= HELPER=
finish() {
    exec 3>&- 2>/dev/null
    [ -n "$HELPER" ] && { kill "$HELPER" 2>/dev/null; wait "$HELPER" 2>/dev/null; }
    [ -n "$CLOCK" ] && { kill "$CLOCK" 2>/dev/null; wait "$CLOCK" 2>/dev/null; }
    harness_stop
    rm -rf "$TMP"
}
trap finish EXIT

for d in "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Tavorin; do rm -rf "$d"; done
"$WINE" reg delete 'HKCU\Software\Qelvor\Tavorin' /f </dev/null >/dev/null 2>&1 || true

load() { cut -d' ' -f1-3 /proc/loadavg; }
dirty_kb() { awk '/^Private_Dirty:/ { print $2 }' "/proc/$CLOCK/smaps_rollup" 2>/dev/null; }
code_maps() { grep -c ' r-xp 00000000 00:00 0' "/proc/$CLOCK/maps" 2>/dev/null; }
saver_shown() { xdotool search --onlyvisible --name '^Quillabee Screen Saver$' 2>/dev/null | head -1; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
threads() { ls "/proc/$CLOCK/task" 2>/dev/null | wc -l; }
# Private_Dirty in kB by mapping: "start-end name kB" a line.
dirty_maps() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { range = $1; name = ($6 == "" ? "[anon]" : $6) }
         /^Private_Dirty:/ { if ($2 > 0) print range, name, $2 }' "/proc/$CLOCK/smaps" 2>/dev/null
}
# What the helper answers to "count": windows, GDI objects, USER objects, handles.
counts() {
    local before
    before=$(grep -c . "$TMP/out")
    echo count >&3
    for _ in $(seq 100); do [ "$(grep -c . "$TMP/out")" -gt "$before" ] && break; sleep 0.05; done
    tail -1 "$TMP/out" | tr -d '\r' | awk '$1 == "windows" { printf "%s/%s/%s/%s", $2, $4, $6, $8 }'
}

# malloc_stats writes to the process's standard error.
WINEDEBUG=-all "$WINE" "$EXE" </dev/null >/dev/null 2>"$TMP/err" &
CLOCK=$!
for _ in $(seq 600); do
    xdotool search --onlyvisible --name '^Clock$' >/dev/null 2>&1 && break
    kill -0 "$CLOCK" 2>/dev/null || { echo "the clock ended at start" >&2; exit 1; }
    sleep 0.1
done
xdotool search --onlyvisible --name '^Clock$' >/dev/null 2>&1 || { echo "no clock window after 60 s" >&2; exit 1; }
sleep 5

mkfifo "$TMP/in"
WINEDEBUG=-all "$WINE" "$REQ" <"$TMP/in" >"$TMP/out" 2>/dev/null &
HELPER=$!
exec 3>"$TMP/in"

echo "clock: $EXE"
echo "load before: $(load)"
start_kb=$(dirty_kb)
echo "before the first run: private dirty $(mb "$start_kb") MB, code maps $(code_maps)"
echo "windows/GDI/USER/handles before: $(counts), threads $(threads)"
printf '%5s %10s %9s %10s %8s %18s %12s %12s %7s\n' run 'dirty MB' 'step MB' 'code maps' threads 'wnd/gdi/user/hnd' \
    'heap in use' 'heap system' arenas
prev=$start_kb warm_kb= failed=0
for run in $(seq 1 "$RUNS"); do
    posted=$(grep -c . "$TMP/out")
    echo go >&3
    for _ in $(seq 100); do [ "$(grep -c . "$TMP/out")" -gt "$posted" ] && break; sleep 0.05; done
    reply=$(tail -1 "$TMP/out" | tr -d '\r')
    [ "$reply" = posted ] || { echo "run $run: the request was not posted ($reply)" >&2; failed=1; break; }
    # The clock refuses a start within a second of the last end, so a refused one is asked again.
    shown=
    for i in $(seq 400); do
        shown=$(saver_shown)
        [ -n "$shown" ] && break
        [ $((i % 40)) = 0 ] && echo go >&3
        sleep 0.1
    done
    [ -n "$shown" ] || { echo "run $run: no saver window within 40 s (clock running: $(kill -0 "$CLOCK" 2>/dev/null && echo yes || echo no))" >&2; failed=1; break; }
    sleep "$SHOW"
    xdotool key space
    for _ in $(seq 300); do [ -z "$(saver_shown)" ] && break; sleep 0.1; done
    [ -z "$(saver_shown)" ] || { echo "run $run: the saver was still shown 30 s after the key" >&2; failed=1; break; }
    sleep 0.5
    kb=$(dirty_kb)
    [ -n "$kb" ] || { echo "run $run: the clock ended" >&2; failed=1; break; }
    inuse= system= arenas=
    if [ "$HEAP_EVERY" != 0 ] && { [ "$run" = 1 ] || [ "$run" = "$WARM" ] || [ $((run % HEAP_EVERY)) = 0 ] || [ "$run" = "$RUNS" ]; }; then
        : >"$TMP/err"
        gdb -p "$CLOCK" -batch -ex 'call (void)malloc_stats()' >/dev/null 2>&1
        sleep 0.3
        inuse=$(awk '/in use bytes/ { v = $NF } END { print v }' "$TMP/err")
        system=$(awk '/system bytes/ { v = $NF } END { print v }' "$TMP/err")
        arenas=$(grep -c '^Arena' "$TMP/err")
    fi
    printf '%5d %10s %+9.1f %10s %8s %18s %12s %12s %7s\n' "$run" "$(mb "$kb")" \
        "$(awk -v a="$kb" -v b="$prev" 'BEGIN { print (a - b) / 1024 }')" "$(code_maps)" "$(threads)" "$(counts)" \
        "${inuse:--}" "${system:--}" "${arenas:--}"
    prev=$kb
    [ "$run" = "$WARM" ] && { warm_kb=$kb; dirty_maps >"$TMP/maps-warm"; }
    sleep 0.6
done
echo "load after: $(load)"
if [ $failed = 0 ] && [ -n "$warm_kb" ]; then
    echo "private dirty: $(mb "$start_kb") MB before, $(mb "$warm_kb") MB after run $WARM, $(mb "$prev") MB after run $RUNS"
    awk -v a="$prev" -v b="$warm_kb" -v n=$((RUNS - WARM)) -v w="$WARM" 'BEGIN {
        printf "growth over the %d runs after run %d: %+.1f MB (%+.3f MB a run)\n", n, w, (a - b) / 1024, (a - b) / 1024 / n }'
    echo "mappings that grew most after run $WARM (kB private dirty, after run $WARM -> after run $RUNS):"
    # Named mappings by name (the brk heap moves its end as it grows), anonymous ones by their range.
    dirty_maps | awk 'function key() { return $2 == "[anon]" ? $1 " " $2 : $2 }
        NR == FNR { warm[key()] += $3; next }
        { now[key()] += $3 }
        END { for (k in now) if (now[k] - warm[k] > 0) printf "%8d %8d -> %8d %s\n", now[k] - warm[k], warm[k], now[k], k
              for (k in warm) if (!(k in now)) printf "%8d %8d -> %8d %s (gone)\n", -warm[k], warm[k], 0, k }' \
        "$TMP/maps-warm" - | sort -k1,1nr | head -8
    if command -v python3 >/dev/null; then
        echo "the brk heap after run $RUNS, by 8 MB band (glibc's chunks, read from the process's memory):"
        python3 "$ROOT/bench/heap-walk.py" "$CLOCK" --band 8
    fi
fi
exit $failed
