# Helpers for end-to-end test scripts (sourced): start programs under Wine, find their X windows,
# send input, take screenshots, read files in the prefix. Everything started is ended on exit.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/harness.sh"
harness_env
harness_settle_prefix
E2E_PIDS=()
E2E_SHOTS=${TAVORIN_SCREENSHOTS:-$TAVORIN_BUILD/screenshots}
mkdir -p "$E2E_SHOTS"

e2e_cleanup() {
    local p
    for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${E2E_PIDS[@]}"; do wait "$p" 2>/dev/null; done
    E2E_PIDS=() E2E_NAMES=()
    rm -rf "$E2E_LOGS"
}
trap e2e_cleanup EXIT

# Each started program's output, kept for the report of a failure.
E2E_LOGS=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-e2e.XXXXXX")
E2E_NAMES=()

# e2e_report: what the test saw when it gave up: each program it started (running, or its exit code, and the
# last lines it wrote) and the shown windows on the display.
e2e_report() {
    local i pid state rc
    for i in "${!E2E_PIDS[@]}"; do
        pid=${E2E_PIDS[$i]}
        if kill -0 "$pid" 2>/dev/null; then
            state=running
        else
            wait "$pid" 2>/dev/null; rc=$?
            state="ended with exit code $rc"
        fi
        echo "  started: ${E2E_NAMES[$i]:-?} (pid $pid) $state"
        [ -s "$E2E_LOGS/$pid.log" ] && tail -5 "$E2E_LOGS/$pid.log" | sed 's/^/    | /'
    done
    echo "  shown windows:"
    local id found=0
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        found=1
        echo "    $id \"$(xdotool getwindowname "$id" 2>/dev/null)\" $(xdotool getwindowgeometry "$id" 2>/dev/null |
            sed -n 's/^ *Geometry: //p')"
    done
    [ $found = 1 ] || echo "    (none)"
}

fail() {
    echo "FAIL: $*"
    e2e_report
    exit 1
}

# e2e_start EXE [ARGS...]: starts a Windows program; its PID is in E2E_LAST_PID.
e2e_start() {
    harness_ensure_server
    "$WINE" "$@" </dev/null >"$E2E_LOGS/pending.log" 2>&1 &
    E2E_LAST_PID=$!
    mv "$E2E_LOGS/pending.log" "$E2E_LOGS/$E2E_LAST_PID.log"
    E2E_PIDS+=("$E2E_LAST_PID")
    E2E_NAMES+=("${1##*/}${2:+ ${*:2}}")
}

# Bounds, never pauses: a 32-bit program under emulation, on a loaded machine, takes several times as long to
# start and to end, so every bound below is that many times longer there.
E2E_SLOW=1
[ "$TAVORIN_WINE_ARCH" = win32 ] && E2E_SLOW=3

# e2e_wait_window TITLE_REGEX [SECONDS]: prints the X window id of the first visible match.
e2e_wait_window() {
    local i id
    for i in $(seq 1 $((${2:-20} * 10 * E2E_SLOW))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}

# e2e_wait_exit PID [SECONDS]: true once the started program PID has ended.
e2e_wait_exit() {
    local i
    for i in $(seq 1 $((${2:-20} * 10 * E2E_SLOW))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

# e2e_geometry WINDOW: sets E2E_X E2E_Y E2E_W E2E_H.
e2e_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/E2E_/')"
    E2E_W=$E2E_WIDTH E2E_H=$E2E_HEIGHT
}

# e2e_screenshot NAME: saves the whole screen as $E2E_SHOTS/NAME.png and prints the path.
e2e_screenshot() {
    local f=$E2E_SHOTS/$1.png
    harness_screenshot "$f" && echo "$f"
}

# e2e_mean_brightness PNG X Y W H: mean brightness 0..1 of a rectangle.
e2e_mean_brightness() {
    /usr/bin/convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# e2e_key WINDOW KEYS... / e2e_click WINDOW X Y: input through the X server, as a user would.
e2e_key() {
    local w=$1; shift
    xdotool windowfocus --sync "$w" 2>/dev/null; sleep 0.3
    xdotool key --window "$w" "$@"
}
e2e_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# e2e_prefix_path 'C:\path': the host path of a file in the prefix.
e2e_prefix_path() {
    local p=${1//\\//}
    local drive
    drive=$(echo "${p:0:1}" | tr 'A-Z' 'a-z')
    echo "$WINEPREFIX/drive_$drive${p:2}"
}
