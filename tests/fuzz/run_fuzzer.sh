#!/bin/bash
# Runs one libFuzzer target for a bounded time over a copy of its seed corpus.
#   run_fuzzer.sh FUZZER SEED_DIR   (FUZZ_SECONDS, default 20)
# A sanitizer report fails the run even when the target went on after it, and the report itself is shown.
set -u
fuzzer=$1 seeds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds/." "$work/" 2>/dev/null || true
log=$work/fuzz.log
# Bounded in time and memory: a malloc over 256 MB is a finding, not a reason to swap.
"$fuzzer" "$work" -max_total_time="${FUZZ_SECONDS:-20}" -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/" >"$log" 2>&1
rc=$?
report='runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|SUMMARY: '
if [ $rc = 0 ] && grep -Eq "$report" "$log"; then
    echo "the target reported a sanitizer finding but went on"
    rc=1
fi
if [ $rc = 0 ]; then
    tail -15 "$log"
    exit 0
fi
# The report from its first line, bounded so a flood of repeats stays readable, then the run's last lines.
first=$(grep -Enm1 "$report" "$log" | cut -d: -f1)
if [ -n "$first" ]; then
    tail -n +"$first" "$log" | head -120
    echo "..."
fi
tail -15 "$log"
echo "fuzzer found a failure (exit code $rc); reproducer(s):"
ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null
for f in "$work"/crash-* "$work"/oom-* "$work"/timeout-*; do [ -f "$f" ] && base64 -w0 "$f" && echo; done
exit $rc
