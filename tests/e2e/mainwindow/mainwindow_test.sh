#!/bin/bash
# The real clock window: its place and outline, the bar toggled by Ctrl-click, dragging with the edge snap, the
# menu (blocked while the About box is up), Minimize and Restore, the Power menu through the test build's power
# log (nothing is carried out), Exit saving the settings, and the error handler's path.
# usage: mainwindow_test.sh BIN_DIR
source "$(dirname "$0")/../lib.sh"
bin=$1
roaming=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1)
[ -n "$roaming" ] || fail "no roaming application-data folder in the prefix"
cfg=$roaming/Tavorin/tavorin.cfg
rm -rf "$roaming/Tavorin"
# The clock's choices outside its settings file (click-through, opacity) start from their defaults too.
"$WINE" reg delete 'HKCU\Software\Qelvor\Tavorin' /f >/dev/null 2>&1 || true
powerlog=$(mktemp)
rm -f "$powerlog"
# The settings this test leaves (minimised, the bar, a moved window, the place its drag kept as the user's) must
# not reach the tests after it.
trap '"$WINE" reg delete "HKCU\\Software\\Qelvor\\Tavorin" /f >/dev/null 2>&1; e2e_cleanup; rm -f "$powerlog"; rm -rf "$roaming/Tavorin"' EXIT

wait_gone() {  # wait_gone WINDOW SECONDS: the window is no longer shown
    local i
    for i in $(seq 1 $(($2 * 10))); do
        xdotool search --onlyvisible --name '^Clock$' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}
geometry_is() {  # geometry_is WINDOW X Y W H SECONDS
    local i
    for i in $(seq 1 $(($6 * 10))); do
        e2e_geometry "$1"
        [ "$E2E_X $E2E_Y $E2E_W $E2E_H" = "$2 $3 $4 $5" ] && return 0
        sleep 0.1
    done
    return 1
}
# Windows shown on the display (the menu is one of them while it is open).
shown_windows() { xdotool search --onlyvisible --class '.' 2>/dev/null | wc -l; }
drag() {  # drag WINDOW DX DY: from the clock's centre, in two steps as a hand would
    e2e_geometry "$1"
    local x=$((E2E_X + 150)) y=$((E2E_Y + 150))
    xdotool mousemove $x $y; sleep 0.2; xdotool mousedown 1; sleep 0.2
    xdotool mousemove $((x + $2 / 2)) $((y + $3 / 2)); sleep 0.2
    xdotool mousemove $((x + $2)) $((y + $3)); sleep 0.3; xdotool mouseup 1
}
open_menu() {  # right-click on the clock's centre
    xdotool mousemove --window "$win" 150 150 click 3
    sleep 0.8
}

TAVORIN_TEST_POWER_LOG='Z:'${powerlog//\//\\} e2e_start "$bin/Tavorin.exe"
clock=$E2E_LAST_PID
win=$(e2e_wait_window '^Clock$' 30) || fail "no Clock window"

# 1. Top right corner, the clock's size; outside the outline the desktop shows through.
geometry_is "$win" 979 0 301 301 10 || fail "window at $E2E_X,$E2E_Y size ${E2E_W}x$E2E_H, wanted 979,0 301x301"
sleep 1.5
shot=$(e2e_screenshot mainwindow-start)
desktop=$(e2e_mean_brightness "$shot" 600 600 4 4)
corner=$(e2e_mean_brightness "$shot" 981 2 4 4)
[ "$corner" = "$desktop" ] || fail "the window's corner ($corner) is not the desktop ($desktop): no outline"
face=$(e2e_mean_brightness "$shot" $((979 + 100)) 100 100 100)
awk -v m="$face" 'BEGIN { exit !(m > 0.05) }' || fail "the clock face is not drawn (brightness $face)"

# 2. Ctrl-click shows the bar below the clock (the window grows by its height), again hides it.
xdotool mousemove --window "$win" 150 150 keydown ctrl click 1 keyup ctrl
geometry_is "$win" 979 0 301 357 10 || fail "with the bar: ${E2E_W}x$E2E_H, wanted 301x357"
shot=$(e2e_screenshot mainwindow-bar)
bar=$(e2e_mean_brightness "$shot" $((979 + 40)) 320 4 4)
[ "$bar" != "$desktop" ] || fail "the bar's rectangle is not part of the window's outline"
# The adjust button's picture, loaded with the bar's first show: its middle is no flat button face.
glyph=$(convert "$shot" -crop 12x12+$((979 + 250))+$((301 + 10)) +repage -colorspace Gray \
    -format '%[fx:standard_deviation]' info:)
awk -v s="$glyph" 'BEGIN { exit !(s > 0.05) }' || fail "the bar's adjust button shows no picture (deviation $glyph)"
xdotool mousemove --window "$win" 150 150 keydown ctrl click 1 keyup ctrl
geometry_is "$win" 979 0 301 301 10 || fail "the second Ctrl-click did not hide the bar"

# 3. A drag moves the window by the cursor's way; within 8 pixels of an edge it snaps onto it.
drag "$win" -300 200
geometry_is "$win" 679 200 301 301 10 || fail "drag ended at $E2E_X,$E2E_Y, wanted 679,200"
drag "$win" -673 -194
geometry_is "$win" 0 0 301 301 10 || fail "no snap: the drag ended at $E2E_X,$E2E_Y"

# 4. The menu opens on right-click; Escape closes it.
before=$(shown_windows)
open_menu
[ "$(shown_windows)" -gt "$before" ] || fail "no menu after a right-click"
e2e_screenshot mainwindow-menu >/dev/null
xdotool key Escape
sleep 0.5

# 5. While the About box is up the menu does not open.
open_menu
xdotool key Up Up Return  # from the bottom: Exit, About...
e2e_wait_window '^About Tavorin$' 10 >/dev/null || fail "no About box"
with_box=$(shown_windows)
open_menu
[ "$(shown_windows)" = "$with_box" ] || fail "the menu opened while the About box was up"
e2e_screenshot mainwindow-about >/dev/null
about=$(xdotool search --onlyvisible --name '^About Tavorin$' | head -1)
xdotool mousemove --window "$about" 20 20 click 1
sleep 0.8
xdotool search --onlyvisible --name '^About Tavorin$' >/dev/null 2>&1 && fail "a click on the picture did not close the About box"

# 6. Power, Turn Off with Shift held: the forced flags, the privilege around the call.
open_menu
xdotool key Down Right Down Down Down Down Down
# Shift is held until the program has read it.
xdotool keydown shift; sleep 0.4; xdotool key Return; sleep 1; xdotool keyup shift
want=$'+SeShutdownPrivilege\nExitWindows 13\n-SeShutdownPrivilege'
for i in $(seq 1 50); do
    [ -f "$powerlog" ] && [ "$(tr -d '\r' < "$powerlog")" = "$want" ] && break
    sleep 0.1
done
[ -f "$powerlog" ] || fail "no power log"
[ "$(tr -d '\r' < "$powerlog")" = "$want" ] || fail "power log: $(cat "$powerlog")"

# 7. Minimize hides the window at zero size; a second start (request 1) restores it.
open_menu
xdotool key Down Down Down Return
wait_gone "$win" 10 || fail "Minimize did not hide the window"
e2e_start "$bin/Tavorin.exe"
win=$(e2e_wait_window '^Clock$' 20) || fail "the clock did not come back"
geometry_is "$win" 0 0 301 301 10 || fail "restored at ${E2E_W}x$E2E_H"

# 8. Exit saves the settings file.
open_menu
xdotool key Up Return
e2e_wait_exit "$clock" 20 || fail "Exit did not end the clock"
[ -f "$cfg" ] || fail "no settings file after Exit"
head -c 11 "$cfg" | grep -q '^Tavorin 5.9$' || fail "the settings file does not start with its signature"

# 9. An unhandled error: the report question, then the settings are saved and the program ends.
rm -f "$cfg"
TAVORIN_TEST_FAULT=1 e2e_start "$bin/Tavorin.exe"
clock=$E2E_LAST_PID
dialog=$(e2e_wait_window '^Error$' 30) || fail "no error report question"
e2e_screenshot mainwindow-error >/dev/null
# "No" with the mouse: a key that ends the program on its press leaves Wine holding it down for the programs
# started after this test in the same session.
e2e_geometry "$dialog"
xdotool mousemove --window "$dialog" $((E2E_W / 2 + 54)) $((E2E_H - 30)) click 1
e2e_wait_exit "$clock" 20 || fail "the clock did not end after the error"
[ -f "$cfg" ] || fail "the error handler did not save the settings"
echo PASS
