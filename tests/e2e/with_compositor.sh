#!/bin/bash
# with_compositor.sh COMMAND...: runs a command with a compositing manager (xcompmgr) on the test display, so
# layered windows are blended with what lies beneath as on Windows. Xvfb alone draws them opaque. The manager is
# ended by its PID; TAVORIN_EXPECT_COMPOSITING=1 tells the test that a blend must be seen.
set -u
command -v xcompmgr >/dev/null || { echo "FAIL: xcompmgr not found (scripts/setup.sh installs it)"; exit 1; }
xcompmgr -d "$DISPLAY" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
sleep 0.5
kill -0 "$pid" 2>/dev/null || { echo "FAIL: xcompmgr did not start on $DISPLAY"; exit 1; }
TAVORIN_EXPECT_COMPOSITING=1 "$@"
