#!/bin/bash
# The settings dialog of the running clock, opened by a second start with "/SCRSAVECFG", is painted; keeps a
# picture of it (build/screenshots/options-dialog.png).
# usage: options_screenshot.sh BIN_DIR
source "$(dirname "$0")/../lib.sh"
bin=$1
e2e_start "$bin/Tavorin.exe"
e2e_wait_window '^Clock$' 30 >/dev/null || fail "no Clock window"
e2e_start "$bin/Tavorin.exe" /SCRSAVECFG
win=$(e2e_wait_window '^Settings$' 30) || fail "no Settings window"
e2e_geometry "$win"
# Client 480 x 432 inside a dialog frame.
[ "$E2E_W" -ge 480 ] && [ "$E2E_H" -ge 432 ] || fail "dialog is ${E2E_W}x$E2E_H"
sleep 1
shot=$(e2e_screenshot options-screen) || fail "no screenshot"
out=$E2E_SHOTS/options-dialog.png
/usr/bin/convert "$shot" -crop "${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}" +repage "$out" || fail "no crop"
inside=$(e2e_mean_brightness "$shot" "$E2E_X" "$E2E_Y" "$E2E_W" "$E2E_H")
echo "dialog at $E2E_X,$E2E_Y ${E2E_W}x$E2E_H brightness $inside; picture $out"
awk -v m="$inside" 'BEGIN { exit !(m > 0.3) }' || fail "dialog area is not painted"
# The other pages, chosen by clicking their tabs (at the top, below the caption).
for tab in "0 50" "2 208" "3 290" "4 385"; do
    set -- $tab
    e2e_click "$win" "$2" 41
    sleep 0.7
    page=$(e2e_screenshot options-screen-$1) || fail "no screenshot of page $1"
    /usr/bin/convert "$page" -crop "${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}" +repage "$E2E_SHOTS/options-page-$1.png"
done
e2e_start "$bin/Tavorin.exe" /QUIT
sleep 2
echo PASS
