#!/bin/bash
# The clock's window appears on the X display where it was placed, its face is drawn, and it ticks (the second
# hand moves between two pictures, each waited for within a bound); keeps a screenshot.
# usage: screenshot_test.sh BIN_DIR
source "$(dirname "$0")/lib.sh"
bin=$1
e2e_start "$bin/Tavorin.exe"
win=$(e2e_wait_window '^Clock$' 30) || fail "no Clock window"
e2e_geometry "$win"
[ "$E2E_W" = 301 ] && [ "$E2E_H" = 301 ] || fail "window is ${E2E_W}x$E2E_H"
# The first frame is waited for (it takes seconds for a 32-bit clock under emulation), then a later one.
painted=0
for _ in $(seq 1 60); do
    sleep 0.5
    shot=$(e2e_screenshot tavorin-window) || fail "no screenshot"
    inside=$(e2e_mean_brightness "$shot" "$E2E_X" "$E2E_Y" "$E2E_W" "$E2E_H")
    awk -v m="$inside" 'BEGIN { exit !(m > 0.05) }' && { painted=1; break; }
done
echo "window at $E2E_X,$E2E_Y brightness $inside; screenshot $shot"
[ $painted = 1 ] || fail "window area is not painted"
crop="${E2E_W}x$E2E_H+$E2E_X+$E2E_Y"
/usr/bin/convert "$shot" -crop "$crop" +repage "$E2E_SHOTS/tavorin-face-1.png"
for _ in $(seq 1 20); do
    sleep 1.5
    later=$(e2e_screenshot tavorin-window-later) || fail "no second screenshot"
    /usr/bin/convert "$later" -crop "$crop" +repage "$E2E_SHOTS/tavorin-face-2.png"
    changed=$(/usr/bin/compare -metric AE "$E2E_SHOTS/tavorin-face-1.png" "$E2E_SHOTS/tavorin-face-2.png" null: 2>&1)
    [ "${changed:-0}" -gt 20 ] && break
done
echo "pixels changed since the first picture: $changed"
[ "${changed:-0}" -gt 20 ] || fail "the clock does not tick"
echo PASS
