#!/bin/bash
# CTest emulator: runs an x86_64 Windows program under 64-bit Wine in the test prefix.
# scripts/test.sh prepares the prefix and the display; run by hand, this prepares them on first use.
source "$(dirname "$0")/../scripts/lib/harness.sh"
harness_env
harness_ensure_prefix "$WINEPREFIX" >&2 || exit 1
harness_ensure_server
exec /usr/lib/wine/wine64 "$@"
