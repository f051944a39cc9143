#!/bin/bash
# The clock on a 200 % display (LogPixels 192, scaling on as by default): the window is twice the built-in style's
# 301 x 301 and shows the face; keeps its picture (build/screenshots/clock-200-percent.png, the one in docs/).
# usage: clock_dpi_screenshot.sh BIN_DIR
source "$(dirname "$0")/../lib.sh"
bin=$1
roaming=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1)
[ -n "$roaming" ] || fail "no roaming application-data folder in the prefix"
rm -rf "$roaming/Tavorin"
restore() {
    "$WINE" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
    rm -rf "$roaming/Tavorin"
}
trap 'e2e_cleanup; restore' EXIT
harness_ensure_server
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
    fail "LogPixels not set"
e2e_start "$bin/Tavorin.exe"
win=$(e2e_wait_window '^Clock$' 60) || fail "no Clock window"
for i in $(seq 1 100); do
    e2e_geometry "$win"
    [ "$E2E_W $E2E_H" = "602 602" ] && break
    sleep 0.1
done
[ "$E2E_W $E2E_H" = "602 602" ] || fail "the clock is ${E2E_W}x$E2E_H at 200 %, wanted 602x602"
sleep 1.5
shot=$(e2e_screenshot clock-200-percent-screen) || fail "no screenshot"
out=$E2E_SHOTS/clock-200-percent.png
/usr/bin/convert "$shot" -crop "${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}" +repage "$out" || fail "no crop"
face=$(e2e_mean_brightness "$shot" $((E2E_X + 200)) $((E2E_Y + 200)) 200 200)
awk -v m="$face" 'BEGIN { exit !(m > 0.05) }' || fail "the clock face is not drawn (brightness $face)"
e2e_start "$bin/Tavorin.exe" /QUIT
sleep 2
echo "PASS: clock at $E2E_X,$E2E_Y ${E2E_W}x$E2E_H; picture $out"
