#!/bin/bash
# The settings dialog of the running clock, opened by a second start with "/SCRSAVECFG", is painted; keeps a
# picture of it (build/screenshots/options-dialog.png), of each page, of the reminder editor
# (reminder-editor.png: its group boxes painted inside) and of the alarm page with a reminder in the list
# (options-reminder-list.png: the date and time in the time column, the column captions whole).
# usage: options_screenshot.sh BIN_DIR
source "$(dirname "$0")/../lib.sh"
bin=$1
e2e_start "$bin/Tavorin.exe"
e2e_wait_window '^Clock$' 30 >/dev/null || fail "no Clock window"
e2e_start "$bin/Tavorin.exe" /SCRSAVECFG
win=$(e2e_wait_window '^Settings$' 30) || fail "no Settings window"
e2e_geometry "$win"
# Client 480 x 454 inside a dialog frame.
[ "$E2E_W" -ge 480 ] && [ "$E2E_H" -ge 454 ] || fail "dialog is ${E2E_W}x$E2E_H"
sleep 1
shot=$(e2e_screenshot options-screen) || fail "no screenshot"
out=$E2E_SHOTS/options-dialog.png
/usr/bin/convert "$shot" -crop "${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}" +repage "$out" || fail "no crop"
inside=$(e2e_mean_brightness "$shot" "$E2E_X" "$E2E_Y" "$E2E_W" "$E2E_H")
echo "dialog at $E2E_X,$E2E_Y ${E2E_W}x$E2E_H brightness $inside; picture $out"
awk -v m="$inside" 'BEGIN { exit !(m > 0.3) }' || fail "dialog area is not painted"
# The other pages, chosen by clicking their tabs (at the top, below the caption).
for tab in "0 50" "2 208" "3 290" "4 385" "5 445"; do
    set -- $tab
    e2e_click "$win" "$2" 41
    sleep 0.7
    page=$(e2e_screenshot options-screen-$1) || fail "no screenshot of page $1"
    /usr/bin/convert "$page" -crop "${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}" +repage "$E2E_SHOTS/options-page-$1.png"
done
# The reminder editor, opened with Insert on the alarm page and confirmed: the new reminder (due now, but the
# clock's once-a-second work waits while the dialog is open) is listed for the picture, then deleted again.
crop() {  # crop SHOT WINDOW OUT: the window alone
    e2e_geometry "$2"
    /usr/bin/convert "$1" -crop "${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}" +repage "$3" || fail "no crop of $3"
}
e2e_click "$win" 50 41
sleep 0.7
e2e_key "$win" Insert
editor=$(e2e_wait_window '^Reminder$' 30) || fail "Insert opened no reminder editor"
sleep 1
shot=$(e2e_screenshot reminder-editor-screen) || fail "no screenshot"
crop "$shot" "$editor" "$E2E_SHOTS/reminder-editor.png"
# Inside the "Start at" box, left of its labels.
inside=$(e2e_mean_brightness "$shot" $((E2E_X + 20)) $((E2E_Y + 58)) 10 10)
awk -v m="$inside" 'BEGIN { exit !(m > 0.3) }' || fail "the editor's group box is dark inside ($inside)"
e2e_key "$editor" Return
wait_window_gone() { local i; for i in $(seq 1 100); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done; return 1; }
wait_window_gone '^Reminder$' || fail "the reminder editor did not close on Return"
sleep 1
shot=$(e2e_screenshot options-reminder-list-screen) || fail "no screenshot"
crop "$shot" "$win" "$E2E_SHOTS/options-reminder-list.png"
e2e_key "$win" ctrl+a Delete
sleep 0.5
e2e_start "$bin/Tavorin.exe" /QUIT
sleep 2
echo "pictures: $E2E_SHOTS/reminder-editor.png $E2E_SHOTS/options-reminder-list.png $E2E_SHOTS/options-page-2.png"
echo PASS
