#!/bin/bash
# with_faketime.sh ZONE PROGRAM [ARGS...]: runs a Windows test program under Wine in the time zone ZONE with the
# wall clock of libfaketime (Debian's package faketime). The faked time comes from the file named by
# FAKETIME_TIMESTAMP_FILE, "+0" (the real time) at first; the program writes another time there before it starts a
# process, which then runs from that instant. Only the wall clock is faked: the tick count and the timers, which
# the Wine server keeps, stay true, as on a machine whose clock was set to that instant. The server is started
# here, before the library is preloaded, so it never runs on the faked clock.
set -u
source "$(dirname "$0")/../../scripts/lib/harness.sh"
harness_env
lib=
for candidate in /usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -f "$candidate" ] && { lib=$candidate; break; }
done
[ -n "$lib" ] || { echo "FAIL: libfaketime not found (scripts/setup.sh installs the package faketime)"; exit 1; }
harness_ensure_prefix "$WINEPREFIX" >&2 || exit 1
harness_ensure_server
harness_settle_prefix
zone=$1
shift
time_file=$(mktemp "${TMPDIR:-/tmp}/tavorin-faketime.XXXXXX")
trap 'rm -f "$time_file"' EXIT
echo "+0" >"$time_file"
# The faked time is read once per process (cached for a day), so each process keeps the instant it started with.
env -u FAKETIME TZ="$zone" FAKETIME_TIMESTAMP_FILE="$time_file" FAKETIME_CACHE_DURATION=86400 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$lib" "$WINE64" "$@"
