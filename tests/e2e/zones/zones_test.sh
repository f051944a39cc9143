#!/bin/bash
# The real clock with two other zones set in the user's choices before it starts: with the bar hidden the window
# is the clock alone; Ctrl-click shows the bar and the zones' line under it (the window grows by both), whose
# picture is kept as date-time-bar-zones.png and must show text; a second Ctrl-click hides both again.
# usage: zones_test.sh BIN_DIR
source "$(dirname "$0")/../lib.sh"
bin=$1
roaming=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1)
[ -n "$roaming" ] || fail "no roaming application-data folder in the prefix"
rm -rf "$roaming/Tavorin"
key='HKCU\Software\Qelvor\Tavorin'
"$WINE" reg delete "$key" /f >/dev/null 2>&1 || true
trap '"$WINE" reg delete "HKCU\\Software\\Qelvor\\Tavorin" /f >/dev/null 2>&1; e2e_cleanup; rm -rf "$roaming/Tavorin"' EXIT
"$WINE" reg add "$key" /v OtherZone1 /t REG_SZ /d $'Tokyo Standard Time\tTokyo' /f >/dev/null 2>&1 ||
    fail "could not set OtherZone1"
"$WINE" reg add "$key" /v OtherZone2 /t REG_SZ /d $'GMT Standard Time\tLondon' /f >/dev/null 2>&1 ||
    fail "could not set OtherZone2"

geometry_is() {  # geometry_is WINDOW X Y W H SECONDS
    local i
    for i in $(seq 1 $(($6 * 10 * E2E_SLOW))); do
        e2e_geometry "$1"
        [ "$E2E_X $E2E_Y $E2E_W $E2E_H" = "$2 $3 $4 $5" ] && return 0
        sleep 0.1
    done
    return 1
}

e2e_start "$bin/Tavorin.exe"
win=$(e2e_wait_window '^Clock$' 30) || fail "no Clock window"
# The bar is hidden at first: so is the line, and the window is the clock alone.
geometry_is "$win" 979 0 301 301 10 || fail "window ${E2E_W}x$E2E_H at $E2E_X,$E2E_Y, wanted 301x301 at 979,0"
sleep 1
desktop=$(e2e_mean_brightness "$(e2e_screenshot zones-start)" 600 600 4 4)

# The bar (56) and the line (20) under the clock.
xdotool mousemove --window "$win" 150 150 keydown ctrl click 1 keyup ctrl
geometry_is "$win" 979 0 301 377 10 || fail "with the bar and the zones: ${E2E_W}x$E2E_H, wanted 301x377"
sleep 1.5
shot=$(e2e_screenshot zones-bar) || fail "no screenshot"
/usr/bin/convert "$shot" -crop "240x76+1009+301" +repage "$E2E_SHOTS/date-time-bar-zones.png" || fail "no crop"
# Inside the line's frame: part of the window's outline (not the desktop), and with text on it (not one colour).
line=$(e2e_mean_brightness "$shot" 1013 360 232 14)
spread=$(/usr/bin/convert "$shot" -crop "232x14+1013+360" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:)
echo "line: brightness $line, spread $spread (desktop $desktop); picture $E2E_SHOTS/date-time-bar-zones.png"
[ "$line" != "$desktop" ] || fail "the line's rectangle is not part of the window's outline"
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the zones' line shows no text (spread $spread)"
# The bar's own text above is drawn as before.
bar=$(/usr/bin/convert "$shot" -crop "180x20+1039+305" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$bar" 'BEGIN { exit !(s > 0.05) }' || fail "the bar shows no time (spread $bar)"

xdotool mousemove --window "$win" 150 150 keydown ctrl click 1 keyup ctrl
geometry_is "$win" 979 0 301 301 10 || fail "the second Ctrl-click left ${E2E_W}x$E2E_H, wanted 301x301"
e2e_start "$bin/Tavorin.exe" /QUIT
echo PASS
