#!/bin/bash
# run_fuzzer_test.sh RUN_FUZZER UB_PROBE
# The fuzz configuration stops at undefined behaviour, and run_fuzzer.sh fails on every sanitizer report and
# shows it, also when the report is followed by a long tail of statistics.
set -u
runner=$1 probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$probe" 2>&1); rc=$?
[ $rc != 0 ] || fail "the probe went on after undefined behaviour (exit 0): $out"
grep -q "runtime error" <<<"$out" || fail "the probe printed no report: $out"

# Stand-in fuzzers: what each prints and its exit code.
fake() {  # fake NAME EXIT_CODE LINES...
    local f=$work/$1 code=$2; shift 2
    { echo '#!/bin/bash'; printf 'echo %q\n' "$@"; echo 'for i in $(seq 1 40); do echo "stat_line $i"; done'
      echo "exit $code"; } >"$f"
    chmod +x "$f"
    echo "$f"
}
mkdir -p "$work/seeds"
# case: name, exit code of the fuzzer, expected exit code of the runner (0 or nonzero), text the output must show
check() {
    local name=$1 code=$2 want=$3 shows=$4; shift 4
    local f out rc
    f=$(fake "$name" "$code" "$@")
    out=$(FUZZ_SECONDS=1 bash "$runner" "$f" "$work/seeds" 2>&1); rc=$?
    if [ "$want" = 0 ] && [ $rc != 0 ]; then fail "$name: runner failed ($rc)"; fi
    if [ "$want" != 0 ] && [ $rc = 0 ]; then fail "$name: runner passed"; fi
    grep -qF -- "$shows" <<<"$out" || fail "$name: output does not show '$shows': $out"
}
check clean 0 0 "stat_line 40" "Done 100 runs"
check recovered_report 0 1 "x.cpp:3:5: runtime error: signed integer overflow" \
    "x.cpp:3:5: runtime error: signed integer overflow" "SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior x.cpp:3:5"
check crash_with_long_tail 1 1 "ERROR: AddressSanitizer: heap-buffer-overflow" \
    "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1" "#0 0x1 in Parse parse.cpp:10"
[ $failures = 0 ] && echo PASS
exit $((failures > 0))
