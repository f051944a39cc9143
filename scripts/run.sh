#!/bin/bash
# Sets up, builds win64 and starts Tavorin.exe under Wine on $DISPLAY. Without a display it runs on a
# virtual one and saves a screenshot to build/screenshots/ every few seconds.
#   scripts/run.sh [Tavorin.exe arguments...]
set -uo pipefail
source "$(dirname "$0")/lib/harness.sh"

"$TAVORIN_ROOT/scripts/setup.sh" || exit 1
"$TAVORIN_ROOT/scripts/build.sh" win64 || exit 1

export WINEPREFIX=${WINEPREFIX:-$TAVORIN_BUILD/wine/run-prefix}
harness_env
virtual=0
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    unset DISPLAY
    harness_start_display || exit 1
    virtual=1
fi
trap 'harness_stop' EXIT
harness_ensure_prefix "$WINEPREFIX"
harness_ensure_server

log "starting Tavorin.exe on $DISPLAY"
"$WINE" "$TAVORIN_BUILD/win64/release/Tavorin.exe" "$@" &  # what a user runs: no test switches
pid=$!
if [ $virtual = 1 ]; then
    shots=$TAVORIN_BUILD/screenshots
    mkdir -p "$shots"
    echo "no display: running on virtual display $DISPLAY; screenshots go to $shots/run-latest.png"
    echo "(every ${SHOT_INTERVAL:-5} s; Ctrl-C ends the clock)"
    trap 'kill $pid 2>/dev/null; harness_stop' INT TERM
    while kill -0 $pid 2>/dev/null; do
        sleep "${SHOT_INTERVAL:-5}"
        harness_screenshot "$shots/run-latest.png" && cp "$shots/run-latest.png" "$shots/run-$(date +%H%M%S).png"
    done
fi
wait $pid
