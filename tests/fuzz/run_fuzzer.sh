#!/bin/bash
# Runs one libFuzzer target for a bounded time over a copy of its seed corpus.
#   run_fuzzer.sh FUZZER SEED_DIR   (FUZZ_SECONDS, default 20)
set -u
fuzzer=$1 seeds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds/." "$work/" 2>/dev/null || true
# Bounded in time and memory: a malloc over 256 MB is a finding, not a reason to swap.
"$fuzzer" "$work" -max_total_time="${FUZZ_SECONDS:-20}" -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/" 2>&1 | tail -15
rc=${PIPESTATUS[0]}
if [ $rc != 0 ]; then
    echo "fuzzer found a failure; reproducer(s):"
    ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null
    for f in "$work"/crash-* "$work"/oom-* "$work"/timeout-*; do [ -f "$f" ] && base64 -w0 "$f" && echo; done
fi
exit $rc
