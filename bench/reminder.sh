#!/bin/bash
# The clock with a reminder window open: the CPU of two builds of the release clock side by side in one run under
# Wine on one Xvfb display (each in a prefix of its own, since a second clock in one prefix only shows the first),
# with a reminder falling due in each, then with the window closed. Run on request; not part of scripts/test.sh.
# Only the ratios of one run mean anything on a shared machine.
#
#   bench/reminder.sh --against PATH [--exe PATH] [--seconds N] [--settle N]
#
# --exe: the clock measured (default build/win64/release/Tavorin.exe); --against: the build it is compared with
# (another tree's build/win64/release/Tavorin.exe; keep Jorbek.dll beside it); --seconds: sampling time of each
# phase (30); --settle: wait after the windows opened or closed before sampling (5). Needs
# build/win64/bin/reminder_due.exe (scripts/build.sh win64).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
unset DISPLAY
source "$ROOT/scripts/lib/harness.sh"

SAMPLE=30 SETTLE=5 LEAD=8 OTHER=
EXE=$TAVORIN_BUILD/win64/release/Tavorin.exe
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) SAMPLE=$2; shift ;;
        --settle) SETTLE=$2; shift ;;
        --exe) EXE=$(realpath "$2"); shift ;;
        --against) OTHER=$(realpath "$2"); shift ;;
        -h|--help) sed -n 2,12p "$0"; exit 0 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
DUE_TOOL=$TAVORIN_BUILD/win64/bin/reminder_due.exe
for f in "$EXE" "$OTHER" "$DUE_TOOL"; do
    [ -n "$f" ] && [ -f "$f" ] || { echo "missing: ${f:-the build to compare with (--against)}; see --help" >&2; exit 1; }
done

NAMES=(this other)
declare -A EXES=([this]=$EXE [other]=$OTHER) PREFIX PID
harness_env
for n in "${NAMES[@]}"; do
    PREFIX[$n]=$TAVORIN_BUILD/bench/reminder-$n
    WINEPREFIX=${PREFIX[$n]} harness_fresh_prefix || exit 1
done
harness_start_display || exit 1

finish() {
    local n
    for n in "${NAMES[@]}"; do
        [ -n "${PID[$n]:-}" ] && kill "${PID[$n]}" 2>/dev/null && wait "${PID[$n]}" 2>/dev/null
        WINEPREFIX=${PREFIX[$n]} "$WINESERVER" -k 2>/dev/null
    done
    WINEPREFIX= harness_stop
}
trap finish EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }
reminder_window() { xdotool search --all --onlyvisible --pid "$1" --name '^Remind$' 2>/dev/null | head -1; }

# wait_for WHAT SECONDS COMMAND...: runs COMMAND until it succeeds or SECONDS passed; says what it saw when not.
wait_for() {
    local what=$1 bound=$2 deadline; shift 2
    deadline=$((SECONDS + bound))
    while [ $SECONDS -lt $deadline ]; do "$@" && return 0; sleep 0.2; done
    echo "$what: not after $bound s" >&2
    return 1
}
all_have_reminder() { local n; for n in "${NAMES[@]}"; do [ -n "$(reminder_window "${PID[$n]}")" ] || return 1; done; }
none_has_reminder() { local n; for n in "${NAMES[@]}"; do [ -z "$(reminder_window "${PID[$n]}")" ] || return 1; done; }

# sample PHASE: CPU of each program over SAMPLE seconds, as a share of one core, and this / other.
sample() {
    local n hz t0 ms0 ms1
    declare -A T0 SHARE
    hz=$(getconf CLK_TCK)
    for n in "${NAMES[@]}"; do T0[$n]=$(ticks "${PID[$n]}"); done
    ms0=$(( ${EPOCHREALTIME/./} / 1000 ))
    sleep "$SAMPLE"
    ms1=$(( ${EPOCHREALTIME/./} / 1000 ))
    echo "$1: ${SAMPLE} s, load after: $(load)"
    for n in "${NAMES[@]}"; do
        t=$(ticks "${PID[$n]}") || { echo "$n ended during the run" >&2; exit 1; }
        SHARE[$n]=$(awk -v d=$((t - T0[$n])) -v hz="$hz" -v ms=$((ms1 - ms0)) 'BEGIN { printf "%.4f", d / hz / (ms / 1000) }')
        printf '  %-6s %7.2f %% of a core  (%s)\n' "$n" "$(awk -v s="${SHARE[$n]}" 'BEGIN { print s * 100 }')" "${EXES[$n]}"
    done
    awk -v a="${SHARE[this]}" -v b="${SHARE[other]}" 'BEGIN { if (b > 0) printf "  this / other: %.3f\n", a / b }'
}

echo "load before: $(load)"
for n in "${NAMES[@]}"; do
    export WINEPREFIX=${PREFIX[$n]}
    harness_ensure_server
    "$WINE" "$DUE_TOOL" "$LEAD" </dev/null >/dev/null 2>&1 || { echo "$n: no settings written" >&2; exit 1; }
    "$WINE" "${EXES[$n]}" </dev/null >/dev/null 2>&1 &
    PID[$n]=$!
done
wait_for "a reminder window in each clock" $((LEAD + 60)) all_have_reminder || exit 1
sleep "$SETTLE"
sample "reminder window open"
for n in "${NAMES[@]}"; do
    WINEPREFIX=${PREFIX[$n]} "$WINE" "$DUE_TOOL" --close </dev/null >/dev/null 2>&1 || echo "$n: no reminder window to close" >&2
done
if ! wait_for "the reminder windows closed" 30 none_has_reminder; then
    for n in "${NAMES[@]}"; do echo "  $n still shows: $(for w in $(xdotool search --onlyvisible --pid "${PID[$n]}" --name . 2>/dev/null); do printf "%s; " "$(xdotool getwindowname "$w")"; done)" >&2; done
    exit 1
fi
sleep "$SETTLE"
sample "reminder window closed"
