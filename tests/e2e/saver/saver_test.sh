#!/bin/bash
# Quillabee.scr /s starts the clock's saver over the whole screen; the garden grows in it; a mouse move of more
# than 4 pixels, or a key, ends it and with it the clock and the launcher.
# usage: saver_test.sh BIN_DIR
source "$(dirname "$0")/../lib.sh"
bin=$1
harness_ensure_server
folder=$("$WINE" winepath -w "$bin" 2>/dev/null | tr -d '\r')
"$WINE" reg add 'HKLM\Software\Qelvor\Tavorin' /v Directory /t REG_SZ /d "$folder" /f >/dev/null 2>&1 ||
    fail "cannot set the install folder"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)

# run_saver NAME ENDING: starts the launcher, checks the saver, ends it with ENDING (a function), waits for the end.
run_saver() {
    local name=$1 ending=$2 launcher saver i
    xdotool mousemove 10 10
    e2e_start "$bin/Quillabee.scr" /s
    launcher=$E2E_LAST_PID
    saver=$(e2e_wait_window '^Quillabee Screen Saver$' 40) || fail "$name: no saver window"
    e2e_geometry "$saver"
    [ "$E2E_X" = 0 ] && [ "$E2E_Y" = 0 ] && [ "$E2E_W" = "$screen_w" ] && [ "$E2E_H" = "$screen_h" ] ||
        fail "$name: saver at $E2E_X,$E2E_Y ${E2E_W}x$E2E_H on a ${screen_w}x$screen_h screen"
    # The garden is drawn and moves: it grows part by part, and once grown the camera swings round it, so the two
    # pictures differ (on a fast machine the growth can be over before the first one). Each is waited for within
    # a bound: a 32-bit saver under emulation takes seconds for its first frames.
    local shot1 shot2 b1 b2
    for i in $(seq 1 30); do
        sleep 1
        shot1=$(e2e_screenshot "saver-$name-1") || fail "no screenshot"
        b1=$(e2e_mean_brightness "$shot1" 0 0 "$screen_w" "$screen_h")
        awk -v m="$b1" 'BEGIN { exit !(m > 0.002) }' && break
    done
    for i in $(seq 1 10); do
        sleep 3
        shot2=$(e2e_screenshot "saver-$name-2") || fail "no screenshot"
        b2=$(e2e_mean_brightness "$shot2" 0 0 "$screen_w" "$screen_h")
        awk -v a="$b1" -v b="$b2" 'BEGIN { exit !(b != a) }' && break
    done
    echo "$name: brightness $b1 then $b2; screenshots $shot1 $shot2"
    awk -v m="$b2" 'BEGIN { exit !(m > 0.002) }' || fail "$name: nothing drawn in the saver"
    awk -v a="$b1" -v b="$b2" 'BEGIN { exit !(b != a) }' || fail "$name: the garden does not move ($b1, $b2)"
    local frame
    frame=$(e2e_mean_brightness "$shot2" 0 0 "$screen_w" 8)
    awk -v m="$frame" 'BEGIN { exit !(m < 0.001) }' || fail "$name: the 8-pixel frame is not black ($frame)"
    "$ending"
    # Bounds, not pauses: a 32-bit saver and clock under emulation take seconds to end.
    for i in $(seq 1 300); do
        xdotool search --onlyvisible --name '^Quillabee Screen Saver$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name '^Quillabee Screen Saver$' >/dev/null 2>&1 && fail "$name: saver still shown"
    for i in $(seq 1 300); do
        kill -0 "$launcher" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$launcher" 2>/dev/null && fail "$name: the launcher (and the clock it waits for) did not end"
    echo "$name: ended"
}

move_mouse() { xdotool mousemove_relative -- 20 20; }
press_key() { xdotool key space; }

run_saver mouse move_mouse
sleep 1.5  # past the pause after an end
run_saver key press_key
echo PASS
