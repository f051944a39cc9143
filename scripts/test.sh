#!/bin/bash
# Sets up (as root on Debian 12), builds native, win64 and win32, runs the native tests and the
# Windows tests under Wine on a virtual display, and ends with "N passed, N failed".
#   scripts/test.sh [ctest -R regex]
set -uo pipefail
source "$(dirname "$0")/lib/harness.sh"
FILTER=${1:-}
T0=$(now_us)

"$TAVORIN_ROOT/scripts/setup.sh" || exit 1
log "build"
"$TAVORIN_ROOT/scripts/build.sh" native win64 win32 installer || exit 1
# The fuzz configuration exists once an area has fuzz targets.
fuzzing=0
if ls "$TAVORIN_ROOT"/tests/fuzz/*/CMakeLists.txt >/dev/null 2>&1; then
    fuzzing=1
    "$TAVORIN_ROOT/scripts/build.sh" fuzz || exit 1
fi

# Everything started below is ended on any exit.
trap 'harness_stop' EXIT
for cfg in native win64 fuzz; do
    rm -rf "$TAVORIN_BUILD/$cfg/test-results"
    mkdir -p "$TAVORIN_BUILD/$cfg/test-results"
done

ctest_args=(--output-on-failure --no-tests=error)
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

log "summary"
results=("$TAVORIN_BUILD/native/test-results" "$TAVORIN_BUILD/win64/test-results")
[ $fuzzing = 1 ] && results+=("$TAVORIN_BUILD/fuzz/test-results")
"$TAVORIN_ROOT/scripts/lib/summarize.sh" "${results[@]}"
rc=$?
us=$(( $(now_us) - T0 ))
echo "wall time: $((us / 1000000)) s"
exit $rc
