#!/bin/bash
# Every form of both programs at 96, 144 and 192 DPI: one process per resolution, in a prefix of this test's own
# (the resolution is a setting of the whole prefix, and the shared test prefix stays at 96 for the tests that run
# beside this one). Wine reads HKCU\Control Panel\Desktop "LogPixels" when a process starts.
# usage: run_forms_dpi.sh PROGRAM RESULTS_DIR
set -u
source "$(dirname "$0")/../../../scripts/lib/harness.sh"
program=$1 results=$2
export WINEPREFIX=$TAVORIN_BUILD/wine/prefix-dpi TAVORIN_WINEPREFIX32=$TAVORIN_BUILD/wine/prefix32-dpi
harness_env
harness_ensure_prefix "$WINEPREFIX" || { echo "FAIL: cannot make the prefix $WINEPREFIX"; exit 1; }
# The server of this prefix is this script's: it ends with it.
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
status=0
for dpi in 96 144 192; do
    harness_ensure_server
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 ||
        { echo "FAIL: cannot set LogPixels to $dpi"; status=1; continue; }
    echo "== $dpi DPI"
    TAVORIN_TEST_DPI=$dpi timeout 300 "$WINE" "$program" "--gtest_output=xml:Z:$results/win_forms_dpi_$dpi.xml" ||
        { echo "FAIL: the forms at $dpi DPI"; status=1; }
done
exit $status
