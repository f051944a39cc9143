#!/bin/bash
# Sets up (as root on Debian 12), builds native, win64 and win32, runs the native tests and the
# Windows tests under Wine on a virtual display (64-bit, then 32-bit), and ends with "N passed, N failed".
#   scripts/test.sh [ctest -R regex]
set -uo pipefail
source "$(dirname "$0")/lib/harness.sh"
FILTER=${1:-}
T0=$(now_us)
mkdir -p "$TAVORIN_BUILD"
export TAVORIN_STEP_TIMES=$TAVORIN_BUILD/step-times.txt
: >"$TAVORIN_STEP_TIMES"

"$TAVORIN_ROOT/scripts/setup.sh" || exit 1
log "build"
# Of the 32-bit configuration only the set it runs (below) is built, unless all of it is asked for.
export TAVORIN_WIN32_TARGET=win32_set
if [ -n "$FILTER" ] || [ "${TAVORIN_WIN32_TESTS:-}" = all ]; then TAVORIN_WIN32_TARGET=all; fi
"$TAVORIN_ROOT/scripts/build.sh" native win64 win32 installer || exit 1
# The fuzz configuration exists once an area has fuzz targets.
fuzzing=0
if ls "$TAVORIN_ROOT"/tests/fuzz/*/CMakeLists.txt >/dev/null 2>&1; then
    fuzzing=1
    "$TAVORIN_ROOT/scripts/build.sh" fuzz || exit 1
fi

# Everything started below is ended on any exit.
trap 'harness_stop' EXIT
for cfg in native win64 win32 fuzz; do
    rm -rf "$TAVORIN_BUILD/$cfg/test-results"
    mkdir -p "$TAVORIN_BUILD/$cfg/test-results"
done

ctest_args=(--output-on-failure --no-tests=error)
# The 32-bit set (named in CMakeLists.txt, which writes it as a CTest regex).
WIN32_SET=$(cat "$TAVORIN_BUILD/win32/win32-set.txt")
[ -n "$FILTER" ] && ctest_args+=(-R "$FILTER")

log "native tests"
timed "native ctest" ctest --test-dir "$TAVORIN_BUILD/native" "${ctest_args[@]}" \
    --output-junit "$TAVORIN_BUILD/native/test-results/ctest.xml"

if [ $fuzzing = 1 ]; then
    log "fuzzing (${FUZZ_SECONDS:-20} s per target)"
    timed "fuzz ctest" ctest --test-dir "$TAVORIN_BUILD/fuzz" "${ctest_args[@]}" \
        --output-junit "$TAVORIN_BUILD/fuzz/test-results/ctest.xml"
fi

log "Windows tests under Wine"
export WINEPREFIX=$TAVORIN_BUILD/wine/prefix
harness_start_display || exit 1
timed "wine prefix" harness_fresh_prefix
harness_ensure_server
export TAVORIN_SCREENSHOTS=$TAVORIN_BUILD/screenshots
mkdir -p "$TAVORIN_SCREENSHOTS"
timed "win64 ctest" ctest --test-dir "$TAVORIN_BUILD/win64" "${ctest_args[@]}" --timeout 600 \
    --output-junit "$TAVORIN_BUILD/win64/test-results/ctest.xml"

# The 32-bit programs in a 32-bit prefix of their own, through the same native wineserver; their loader
# runs under emulation where the kernel runs no 32-bit programs. The 64-bit prefix is done: its server ends.
log "32-bit Windows tests under Wine"
WINEPREFIX=$WINEPREFIX "$WINESERVER" -k 2>/dev/null || true
if harness_can_run_win32; then
    export TAVORIN_WINE_ARCH=win32
    timed "wine prefix (32-bit)" harness_fresh_prefix
    harness_ensure_server
    # The core's tests ran natively and as 64-bit programs. Under emulation every program costs several times
    # the 64-bit time, so unless TAVORIN_WIN32_TESTS=all (or a filter) asks for all of tests/win and tests/e2e,
    # the set is the tests that start every deliverable and read back what it did ($WIN32_SET).
    win32_args=("${ctest_args[@]}" -E '^core_')
    if [ -z "$FILTER" ] && [ "${TAVORIN_WIN32_TESTS:-}" != all ]; then win32_args+=(-R "$WIN32_SET"); fi
    timed "win32 ctest" ctest --test-dir "$TAVORIN_BUILD/win32" "${win32_args[@]}" --timeout 600 \
        --output-junit "$TAVORIN_BUILD/win32/test-results/ctest.xml"
else
    # Counted as a failure: the results folder stays empty.
    echo "32-bit programs cannot run here (no 32-bit Wine, or 32-bit programs do not start): run scripts/setup.sh as root"
fi

log "summary"
results=("$TAVORIN_BUILD/native/test-results" "$TAVORIN_BUILD/win64/test-results"
         "$TAVORIN_BUILD/win32/test-results")
[ $fuzzing = 1 ] && results+=("$TAVORIN_BUILD/fuzz/test-results")
"$TAVORIN_ROOT/scripts/lib/summarize.sh" "${results[@]}"
rc=$?
us=$(( $(now_us) - T0 ))
# Where the time went, step by step (the same lines as printed above, together).
echo "step times:"
awk -F'\t' '{ printf "   %-28s %7s s\n", $1, $2 }' "$TAVORIN_STEP_TIMES"
echo "wall time: $((us / 1000000)) s"
exit $rc
