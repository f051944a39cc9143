#!/bin/bash
# A day of use, scripted: the release clock under Wine on Xvfb, and every --every seconds one action in turn:
# the options dialog opened from the menu (a page in turn) and closed; the date/time bar shown and hidden by
# Ctrl-click; a one-time reminder falling due (written into the settings file before the start) and its window
# closed; the screen saver started by its request and ended by a key; the clock state changed in the options
# dialog (on top, on bottom, normal in turn); the clock dragged. Each minute: the process's private dirty memory,
# its CPU seconds in that minute, its handle count and GDI/USER objects, and whether its window answers (WM_NULL,
# 5 s). At the end: the table, whether the memory stayed flat after minute 10, the settings file the clock saved
# read and written again byte for byte, and whether the process was still alive. Run on request; not part of
# the tests.
#
#   bench/day.sh [--minutes N] [--every S] [--exe PATH] [--stop-on-failure]
#
# --minutes: length of the day (60); --every: seconds from one action's start to the next (20); --exe: the clock
# (build/win64/release/Tavorin.exe, from scripts/build.sh native win64; needs build/win64/bin/reminder_due.exe);
# --stop-on-failure: end at the first action that does not do what it should (the default goes on and counts).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
unset DISPLAY
source "$ROOT/scripts/lib/harness.sh"

MINUTES=60 EVERY=20 STOP_ON_FAILURE=0
EXE=$TAVORIN_BUILD/win64/release/Tavorin.exe
while [ $# -gt 0 ]; do
    case $1 in
        --minutes) MINUTES=$2; shift ;;
        --every) EVERY=$2; shift ;;
        --exe) EXE=$(realpath "$2"); shift ;;
        --stop-on-failure) STOP_ON_FAILURE=1 ;;
        -h|--help) sed -n 2,16p "$0"; exit 0 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
DUE_TOOL=$TAVORIN_BUILD/win64/bin/reminder_due.exe
for f in "$EXE" "$DUE_TOOL"; do
    [ -f "$f" ] || { echo "missing $f: build with scripts/build.sh native win64" >&2; exit 1; }
done

OUT=$TAVORIN_BUILD/bench
mkdir -p "$OUT/anchors"
HELPER_EXE=$OUT/anchors/day_helper.exe
SRC=$ROOT/bench/day-helper/day_helper.c
if [ ! -f "$HELPER_EXE" ] || [ "$SRC" -nt "$HELPER_EXE" ]; then
    x86_64-w64-mingw32-gcc-posix -O2 -static -o "$HELPER_EXE" "$SRC" -lcomctl32 || exit 1
fi

export WINEPREFIX=$OUT/day-prefix
harness_env
harness_fresh_prefix || exit 1
harness_start_display || exit 1
harness_ensure_server

CLOCK= HELPER_PID=
finish() {
    [ -n "$HELPER_PID" ] && { kill "$HELPER_PID" 2>/dev/null; wait "$HELPER_PID" 2>/dev/null; }
    [ -n "$CLOCK" ] && { kill "$CLOCK" 2>/dev/null; wait "$CLOCK" 2>/dev/null; }
    harness_stop
}
trap finish EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
dirty_kb() { awk '/^Private_Dirty:/ { print $2 }' "/proc/$CLOCK/smaps_rollup" 2>/dev/null; }
ticks() { awk '{ print $14 + $15 }' "/proc/$CLOCK/stat" 2>/dev/null; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
now() { echo "${EPOCHREALTIME%.*}"; }
HZ=$(getconf CLK_TCK)

# ask COMMAND...: one command to the helper; its answer in ANSWER. An answer that came after an earlier ask gave
# up carries that ask's number and is passed over.
ASK_ID=0
ask() {
    ASK_ID=$((ASK_ID + 1))
    ANSWER=
    [ -n "$HELPER_PID" ] && [ -n "${HELPER[1]:-}" ] || { ANSWER="(no helper)"; return 1; }
    echo "$ASK_ID $*" 2>/dev/null >&"${HELPER[1]}" || { ANSWER="(the helper is gone)"; return 1; }
    local line deadline=$(( $(now) + 15 ))
    while [ "$(now)" -lt "$deadline" ]; do
        IFS= read -r -t 15 line <&"${HELPER[0]}" || break
        line=${line%$'\r'}
        if [ "${line%% *}" = "$ASK_ID" ]; then ANSWER=${line#* }; return 0; fi
    done
    ANSWER="(no answer from the helper in 15 s)"
    return 1
}

# What the script saw: the clock's shown windows (through the helper) and the display's.
seen() {
    local id list=
    ask windows
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        list+="\"$(xdotool getwindowname "$id" 2>/dev/null)\" $(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/^ *Geometry: //p'); "
    done
    echo "clock running: $(kill -0 "$CLOCK" 2>/dev/null && echo yes || echo no); its windows: $ANSWER; on the display: ${list:-(none)}"
}

# wait_until WHAT SECONDS COMMAND...: COMMAND until it succeeds, at most SECONDS; says what it saw when not.
wait_until() {
    local what=$1 bound=$2 deadline; shift 2
    deadline=$(( $(now) + bound ))
    ANSWER=
    while [ "$(now)" -lt "$deadline" ]; do "$@" && return 0; sleep 0.2; done
    local last=${ANSWER:+" (the helper's last answer: $ANSWER)"}
    echo "    gave up after $bound s waiting for $what$last: $(seen)" >&2
    return 1
}

clock_window() { xdotool search --onlyvisible --name '^Clock$' 2>/dev/null | head -1; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"; }  # sets X Y WIDTH HEIGHT
dialog_shown() { ask dialog && [ "${ANSWER%% *}" = dialog ]; }
dialog_gone() { ask dialog && [ "$ANSWER" = "no dialog" ]; }
dialog_on_page() { ask dialog && [ "$ANSWER" = "dialog $1" ]; }
saver_window() { xdotool search --onlyvisible --name '^Quillabee Screen Saver$' 2>/dev/null | head -1; }
saver_shown() { [ -n "$(saver_window)" ]; }
saver_gone() { [ -z "$(saver_window)" ]; }
reminder_shown() { ask reminders && [ "${ANSWER:-0}" -gt 0 ] 2>/dev/null; }
reminder_gone() { ask reminders && [ "$ANSWER" = 0 ]; }
height_is() { local w; w=$(clock_window); [ -n "$w" ] && geometry "$w" && [ "$HEIGHT" = "$1" ]; }
place_is() { local w; w=$(clock_window); [ -n "$w" ] && geometry "$w" && ANSWER="at $X,$Y" && [ "$X $Y" = "$1 $2" ]; }
state_is() { ask state && [ "$ANSWER" = "$1" ]; }

# Leaves nothing open that the next action would run into.
tidy() {
    local i
    for i in 1 2 3; do saver_gone && break; xdotool key space; sleep 1; done
    if dialog_shown; then ask click "C&lose"; wait_until "the settings dialog to close" 10 dialog_gone; fi
    reminder_gone || ask close-reminders
}

# The actions. Each returns non-zero when it did not do what it should, after saying why.
VISITS_OPTIONS=0 VISITS_STATE=0
act_options() {
    local page=$((VISITS_OPTIONS % 5)) w keys=(Down Down Right) i
    VISITS_OPTIONS=$((VISITS_OPTIONS + 1))
    w=$(clock_window)
    [ -n "$w" ] || { echo "    no Clock window to open the menu on: $(seen)" >&2; return 1; }
    # Settings, then its page'th item (Alarm-Clock, Screen Saver, Music, Auto Shutdown, Customization).
    for i in $(seq 1 $page); do keys+=(Down); done
    xdotool mousemove --window "$w" 150 150 click 3
    sleep 0.8
    xdotool key "${keys[@]}" Return
    wait_until "the settings dialog on page $page (from the menu)" 20 dialog_on_page "$page" || return 1
    sleep 1
    ask click "C&lose"
    wait_until "the settings dialog to close after Close" 20 dialog_gone
}

act_bar() {
    local w h
    w=$(clock_window)
    [ -n "$w" ] || { echo "    no Clock window to Ctrl-click: $(seen)" >&2; return 1; }
    geometry "$w"; h=$HEIGHT
    xdotool mousemove --window "$w" 150 150 keydown ctrl click 1 keyup ctrl
    wait_until "the clock to grow by the bar (from height $h)" 10 eval '! height_is '"$h" || return 1
    local shown=$HEIGHT
    sleep 1
    xdotool mousemove --window "$w" 150 150 keydown ctrl click 1 keyup ctrl
    wait_until "the bar to go again (height $shown, wanted $h)" 10 height_is "$h"
}

act_reminder() {
    wait_until "a reminder window (one falls due a few seconds into this action)" 40 reminder_shown || return 1
    sleep 1
    ask close-reminders
    wait_until "the reminder window to close" 20 reminder_gone
}

act_saver() {
    local i
    ask post 2
    [ "$ANSWER" = posted ] || { echo "    the saver request was not posted: $ANSWER" >&2; return 1; }
    # The clock refuses a start within a second of the last end, so a refused one is asked again.
    for i in $(seq 1 10); do
        wait_until "the saver's window" 4 saver_shown 2>/dev/null && break
        ask post 2
    done
    saver_shown || { echo "    no saver window 40 s after its request: $(seen)" >&2; return 1; }
    sleep 1.2
    # A key to the saver (its window takes the focus when shown; given it again, should another have it). A saver
    # still starting up under load may not end on the first key: a key every 3 s, at most 20, and how many it took
    # is said when more than one.
    local s
    for i in $(seq 1 20); do
        s=$(saver_window)
        [ -n "$s" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" != "$s" ] && xdotool windowfocus "$s" 2>/dev/null
        xdotool key space
        if wait_until "the saver to end after a key" 3 saver_gone 2>/dev/null; then
            [ $i = 1 ] || echo "    the saver ended after key $i" >&2
            return 0
        fi
    done
    echo "    the saver was still shown after 20 keys, 3 s apart: $(seen)" >&2
    return 1
}

act_state() {
    # From the default (normal): on top, on bottom, normal, and round again.
    local captions=("Stay on &Top" "Stay on &Bottom" "&Normal") i=$((VISITS_STATE % 3)) want
    VISITS_STATE=$((VISITS_STATE + 1))
    ask post 3
    [ "$ANSWER" = posted ] || { echo "    the options request was not posted: $ANSWER" >&2; return 1; }
    wait_until "the settings dialog (request 3)" 20 dialog_shown || return 1
    ask page 4
    [ "$ANSWER" = "page 4" ] || { echo "    the dialog did not reach the Customization page: $ANSWER" >&2; tidy; return 1; }
    ask click "${captions[$i]}"
    wait_until "\"${captions[$i]}\" to be checked" 10 eval 'ask checked "${captions[$i]}" && [ "$ANSWER" = 1 ]' || { tidy; return 1; }
    ask click "C&lose"
    wait_until "the settings dialog to close" 20 dialog_gone || return 1
    case $i in
        0) want="topmost 1 parent desktop" ;;
        1) want="topmost 0 parent" ;;
        2) want="topmost 0 parent desktop" ;;
    esac
    if [ $i = 1 ]; then
        # On bottom the clock goes into the desktop's window where there is one (Wine has none), and is not on top.
        wait_until "the clock on bottom (not on top, or inside the desktop's window)" 10 \
            eval 'ask state && { [ "${ANSWER#topmost 0}" != "$ANSWER" ] || [ "${ANSWER% desktop}" = "$ANSWER" ]; }'
    else
        wait_until "the clock's state \"$want\"" 10 state_is "$want"
    fi
}

act_drag() {
    local w x0 y0 dx dy x y
    w=$(clock_window)
    [ -n "$w" ] || { echo "    no Clock window to drag: $(seen)" >&2; return 1; }
    geometry "$w"; x0=$X y0=$Y
    # To and fro within the screen, the cursor never clipped at an edge.
    if [ "$x0" -gt 640 ]; then dx=-300; else dx=300; fi
    if [ "$y0" -gt 300 ]; then dy=-200; else dy=200; fi
    x=$((x0 + 150)) y=$((y0 + 150))
    xdotool mousemove $x $y; sleep 0.2; xdotool mousedown 1; sleep 0.2
    xdotool mousemove $((x + dx / 2)) $((y + dy / 2)); sleep 0.2
    xdotool mousemove $((x + dx)) $((y + dy)); sleep 0.3; xdotool mouseup 1
    local wx=$((x0 + dx)) wy=$((y0 + dy))
    # Within 8 pixels of an edge the clock snaps onto it.
    [ $wy -lt 8 ] && wy=0
    [ $wx -lt 8 ] && wx=0
    [ $((wx + WIDTH)) -gt $((1280 - 8)) ] && wx=$((1280 - WIDTH))
    wait_until "the clock at $wx,$wy after the drag from $x0,$y0" 10 place_is "$wx" "$wy"
}

ACTIONS=(options bar reminder saver state drag)
declare -A LETTER=([options]=O [bar]=B [reminder]=R [saver]=S [state]=T [drag]=D)
REMINDER_SLOT=2  # its place in ACTIONS

# The default style, one-time reminders falling due a few seconds into each reminder slot of the day.
for d in "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Tavorin; do rm -rf "$d"; done
"$WINE" reg delete 'HKCU\Software\Qelvor\Tavorin' /f </dev/null >/dev/null 2>&1 || true
SLOTS=$((MINUTES * 60 / EVERY))
CYCLE=$((${#ACTIONS[@]} * EVERY))
LEAD=60  # from writing the file to the first slot: the clock's start and its first frames
DUE=$((LEAD + REMINDER_SLOT * EVERY + 3))
COUNT=$(( (SLOTS - REMINDER_SLOT + ${#ACTIONS[@]} - 1) / ${#ACTIONS[@]} + 1 ))
written=$(now)
"$WINE" "$DUE_TOOL" "$DUE" "$CYCLE" "$COUNT" </dev/null >/dev/null 2>&1 || { echo "no settings file written" >&2; exit 1; }
"$WINE" "$DUE_TOOL" --check </dev/null 2>&1 | tr -d '\r' | sed 's/^/settings file written: /'
T0=$((written + LEAD))

echo "clock: $EXE"
echo "load before: $(load)"
WINEDEBUG=-all "$WINE" "$EXE" </dev/null >/dev/null 2>&1 &
CLOCK=$!
wait_until "the Clock window at start" 60 eval '[ -n "$(clock_window)" ]' || exit 1
coproc HELPER { WINEDEBUG=-all exec "$WINE" "$HELPER_EXE" 2>/dev/null; }
HELPER_PID=$HELPER_PID
ask stats
case $ANSWER in pid*) ;; *) echo "the helper does not see the clock: $ANSWER" >&2; exit 1 ;; esac
echo "at start: $ANSWER; private dirty $(mb "$(dirty_kb)") MB"

# One row a minute.
ROWS=()
declare -A GROWTH STEPS COUNTS FAILS
for a in "${ACTIONS[@]}"; do GROWTH[$a]=0 STEPS[$a]= COUNTS[$a]=0 FAILS[$a]=0; done
HEADER=$(printf '%4s %9s %8s %7s %7s %4s %7s %10s  %-7s %s' min 'dirty MB' 'step MB' 'CPU s' handles fds windows answers actions 'load')
minute_row() {  # minute_row MINUTE
    local kb t step cpu h g u ans ms table wins fds
    kb=$(dirty_kb) t=$(ticks) fds=$(ls "/proc/$CLOCK/fd" 2>/dev/null | wc -l)
    ask stats
    read -r _ _ _ h _ g _ u _ ans ms _ table _ wins <<<"$ANSWER"
    [ "${ANSWER%% *}" = pid ] || { h=- g=- u=- ans="$ANSWER" ms= table=- wins=-; }
    # Wine answers GetProcessHandleCount and GetGuiResources with 0: then the system handle table's count.
    [ "$h" = 0 ] && h=$table
    [ "$g$u" = 00 ] || wins="$wins g$g/u$u"
    step=$(awk -v a="$kb" -v b="$LAST_KB" 'BEGIN { printf "%+.1f", (a - b) / 1024 }')
    cpu=$(awk -v a="$t" -v b="$LAST_TICKS" -v hz="$HZ" 'BEGIN { printf "%.2f", (a - b) / hz }')
    ROWS+=("$(printf '%4d %9s %8s %7s %7s %4s %7s %10s  %-7s %s' "$1" "$(mb "$kb")" "$step" "$cpu" "$h" "$fds" "$wins" \
        "$ans${ms:+ ${ms} ms}" "${MINUTE_ACTIONS:--}" "$(load)")")
    MEM[$1]=$kb
    LAST_KB=$kb LAST_TICKS=$t MINUTE_ACTIONS=
    echo "${ROWS[-1]}"
}

declare -A MEM
LAST_KB=$(dirty_kb) LAST_TICKS=$(ticks) MINUTE_ACTIONS=
failures=0 stopped=
while [ "$(now)" -lt "$T0" ]; do sleep 0.2; done
echo "$HEADER"
minute=0
for slot in $(seq 0 $((SLOTS - 1))); do
    at=$((T0 + slot * EVERY))
    while [ "$(now)" -lt "$at" ]; do sleep 0.2; done
    # A minute's row at the first slot that starts in the next minute.
    while [ $(( $(now) - T0 )) -ge $(( (minute + 1) * 60 )) ]; do minute=$((minute + 1)); minute_row $minute; done
    kill -0 "$CLOCK" 2>/dev/null || { stopped="the clock ended before slot $slot (minute $minute)"; break; }
    a=${ACTIONS[$((slot % ${#ACTIONS[@]}))]}
    before=$(dirty_kb)
    started=$(now)
    if ! "act_$a"; then
        failures=$((failures + 1)) FAILS[$a]=$((FAILS[$a] + 1))
        echo "    slot $slot ($a, minute $((minute + 1))) did not do what it should" >&2
        tidy
        [ $STOP_ON_FAILURE = 1 ] && { stopped="the $a action failed at slot $slot"; break; }
    fi
    [ $(( $(now) - started )) -gt "$EVERY" ] && echo "    slot $slot ($a) took $(( $(now) - started )) s" >&2
    after=$(dirty_kb)
    [ -n "$after" ] || { stopped="the clock ended during the $a action of slot $slot"; break; }
    d=$((after - before))
    GROWTH[$a]=$((GROWTH[$a] + d)) COUNTS[$a]=$((COUNTS[$a] + 1))
    [ $d -ge 1024 ] || [ $d -le -1024 ] && STEPS[$a]+=" $(awk -v d=$d 'BEGIN { printf "%+.1f", d / 1024 }')@$((minute + 1))"
    MINUTE_ACTIONS+=${LETTER[$a]}
done
if [ -z "$stopped" ]; then
    end=$((T0 + SLOTS * EVERY))
    while [ "$(now)" -lt "$end" ]; do sleep 0.2; done
    while [ $minute -lt "$MINUTES" ]; do minute=$((minute + 1)); minute_row $minute; done
fi

echo
echo "The day: $MINUTES minutes, an action every $EVERY s (O options, B bar, R reminder, S saver, T state, D drag)"
echo "$HEADER"
printf '%s\n' "${ROWS[@]}"
echo
echo "dirty-memory change during each kind of action (steps of 1 MB or more: size@minute):"
for a in "${ACTIONS[@]}"; do
    printf '  %-9s %3d runs, %2d failed, %+7.1f MB in all;%s\n' "$a" "${COUNTS[$a]}" "${FAILS[$a]}" \
        "$(awk -v k="${GROWTH[$a]}" 'BEGIN { print k / 1024 }')" "${STEPS[$a]:- no step of 1 MB}"
done
echo "actions that did not do what they should: $failures"
[ -n "$stopped" ] && echo "stopped early: $stopped"

REF=10
[ "$MINUTES" -gt 10 ] || REF=1
verdict=0
if [ -n "${MEM[$REF]:-}" ]; then
    max=${MEM[$REF]} min=${MEM[$REF]} last=$REF
    for m in $(seq "$REF" "$MINUTES"); do
        [ -n "${MEM[$m]:-}" ] || continue
        [ "${MEM[$m]}" -gt "$max" ] && max=${MEM[$m]}
        [ "${MEM[$m]}" -lt "$min" ] && min=${MEM[$m]}
        last=$m
    done
    if [ $((max - MEM[$REF])) -le 5120 ] && [ $((MEM[$REF] - min)) -le 5120 ]; then
        echo "memory: flat (minute $REF $(mb "${MEM[$REF]}") MB; minutes $REF-$last between $(mb "$min") and $(mb "$max") MB, within 5 MB)"
    else
        echo "memory: NOT flat (minute $REF $(mb "${MEM[$REF]}") MB; minutes $REF-$last between $(mb "$min") and $(mb "$max") MB; more than 5 MB away)"
        verdict=1
    fi
else
    echo "memory: no figure at minute $REF"
    verdict=1
fi

if kill -0 "$CLOCK" 2>/dev/null && ask stats && [ "${ANSWER%% *}" = pid ]; then
    echo "process: alive at the end ($ANSWER)"
else
    echo "process: NOT alive or not answering at the end ($ANSWER; $(seen))"
    verdict=1
fi
# Save and quit (request 4), then the file the clock wrote, read and written again.
ask post 4
if wait_until "the clock to end after request 4" 30 eval '! kill -0 "$CLOCK" 2>/dev/null'; then
    wait "$CLOCK" 2>/dev/null
    CLOCK=
    check=$("$WINE" "$DUE_TOOL" --check </dev/null 2>&1 | tr -d '\r')
    rc=$?
    echo "settings file after the day: $check"
    case $check in "layout kept"*) ;; *) verdict=1 ;; esac
else
    verdict=1
fi
echo "load after: $(load)"
exit $verdict
