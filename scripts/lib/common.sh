# Shared paths and helpers for the developer and CI scripts (sourced, not run).
TAVORIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Dependency builds live outside the work tree so every clone on this machine reuses them.
TAVORIN_DEPS=${TAVORIN_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/tavorin/deps}
TAVORIN_BUILD=${TAVORIN_BUILD:-$TAVORIN_ROOT/build}
JOBS=${JOBS:-$(nproc)}

now_us() { echo "${EPOCHREALTIME/./}"; }
log() { printf '\033[1m== %s\033[0m\n' "$*"; }
# timed NAME cmd... : run a step and print its wall time (also appended to $TAVORIN_STEP_TIMES when set, for the
# test command's closing table).
timed() {
    local name=$1; shift
    local t0; t0=$(now_us)
    "$@"
    local rc=$? us=$(( $(now_us) - t0 ))
    printf '   %-28s %4d.%01d s\n' "$name" $((us / 1000000)) $(((us / 100000) % 10))
    [ -n "${TAVORIN_STEP_TIMES:-}" ] &&
        printf '%s\t%d.%01d\n' "$name" $((us / 1000000)) $(((us / 100000) % 10)) >>"$TAVORIN_STEP_TIMES"
    return $rc
}
