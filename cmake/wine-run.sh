#!/bin/bash
# CTest emulator: runs a Windows program of the configuration under Wine (64-bit, or 32-bit where
# TAVORIN_WINE_ARCH=win32) in its test prefix.
# scripts/test.sh prepares the prefix and the display; run by hand, this prepares them on first use.
source "$(dirname "$0")/../scripts/lib/harness.sh"
harness_env
harness_ensure_prefix "$WINEPREFIX" >&2 || exit 1
harness_ensure_server
harness_settle_prefix
t0=$(now_us)
"$WINE" "$@"
rc=$?
# A program that fails says how it ended, so a failure without a word of output still explains itself.
if [ $rc != 0 ]; then
    ms=$(( ($(now_us) - t0) / 1000 ))
    case $rc in
        53) why=" (a DLL it imports was not found)" ;;
        *) why= ;;
    esac
    echo "wine-run: ${1##*/} ended with exit code $rc$why after $ms ms" \
         "(prefix $WINEPREFIX, server $(pgrep -f "wineserver" >/dev/null && echo running || echo not running))" >&2
fi
exit $rc
