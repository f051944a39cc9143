#!/bin/bash
# fresh_session.sh COMMAND...: runs the command in a new Wine session of the test prefix. A global hook library
# stays loaded in every process that took input while the hooks were set, until that process ends; Wine's own
# desktop process (explorer.exe, which holds the tray) takes such input whenever an earlier test clicked the tray
# or moved the pointer over the desktop with a clock running, and then holds the hooks' shared block for the rest
# of the session. Tests that start from "no process holds the block" get a session of their own.
set -u
source "$(dirname "$0")/../../scripts/lib/harness.sh"
harness_env
if [ -d "$WINEPREFIX" ]; then
    "$WINESERVER" -k 2>/dev/null
    "$WINESERVER" -w 2>/dev/null
fi
exec "$@"
