#!/bin/bash
# CTest emulator: runs a Windows program of the configuration under Wine (64-bit, or 32-bit where
# TAVORIN_WINE_ARCH=win32) in its test prefix.
# scripts/test.sh prepares the prefix and the display; run by hand, this prepares them on first use.
source "$(dirname "$0")/../scripts/lib/harness.sh"
harness_env
harness_ensure_prefix "$WINEPREFIX" >&2 || exit 1
harness_ensure_server
exec "$WINE" "$@"
