#!/bin/bash
# The clock's native heap step by step: runs clock_perf --steps (build/win64/bin, built by scripts/build.sh
# win64) under Wine and, at each step it pauses at, asks glibc for its heap figures through gdb (needs gdb) and
# counts the executable anonymous mappings (llvmpipe's compiled code). Run on request; not part of the tests.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
unset DISPLAY
source "$ROOT/scripts/lib/harness.sh"
EXE=${1:-$TAVORIN_BUILD/win64/bin/clock_perf.exe}
[ -f "$EXE" ] || { echo "no $EXE: build it with scripts/build.sh win64" >&2; exit 1; }
command -v gdb >/dev/null || { echo "needs gdb" >&2; exit 1; }

export WINEPREFIX=$TAVORIN_BUILD/bench/prefix
harness_env
harness_ensure_prefix "$WINEPREFIX"
harness_start_display || exit 1
harness_ensure_server
OUT=$(mktemp -d)
trap 'harness_stop; rm -rf "$OUT"' EXIT

WINEDEBUG=-all "$WINE" "$EXE" 1 --steps >"$OUT/out" 2>"$OUT/err" &
printf '%-18s %12s %12s %8s\n' step "heap in use" "heap system" "code maps"
seen=0
while :; do
    # Each step line is followed by a 4 s pause: sample inside it.
    for _ in $(seq 120); do
        n=$(grep -c '^STEP ' "$OUT/out")
        [ "$n" -gt "$seen" ] && break
        sleep 0.5
    done
    [ "$n" -gt "$seen" ] || break
    seen=$n
    sleep 0.5
    pid=$(pgrep -nx "$(basename "$EXE")") || break
    step=$(sed -n 's/^STEP //p' "$OUT/out" | tail -1)
    : >"$OUT/err"
    gdb -p "$pid" -batch -ex 'call (void)malloc_stats()' >/dev/null 2>&1
    sleep 0.3
    inuse=$(awk '/in use bytes/ { v = $NF } END { print v }' "$OUT/err")
    system=$(awk '/system bytes/ { v = $NF } END { print v }' "$OUT/err")
    maps=$(grep -c ' r-xp 00000000 00:00 0' "/proc/$pid/maps")
    printf '%-18s %12s %12s %8s\n' "$step" "$inuse" "$system" "$maps"
    [ "$step" = "20 frames" ] && break
done
