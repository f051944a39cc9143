#!/bin/bash
# The clock keeps its settings file: written on exit, a damaged one set aside and replaced by the defaults.
# usage: settings_test.sh BIN_DIR
source "$(dirname "$0")/../lib.sh"
bin=$1
roaming=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1)
[ -n "$roaming" ] || fail "no roaming application-data folder in the prefix"
cfg=$roaming/Tavorin/tavorin.cfg
rm -rf "$roaming/Tavorin"

# 1. No file: the clock runs; asked to quit by a second start, it saves the defaults.
e2e_start "$bin/Tavorin.exe"
clock=$E2E_LAST_PID
e2e_wait_window '^Clock$' 30 >/dev/null || fail "no Clock window"
e2e_start "$bin/Tavorin.exe" /QUIT
e2e_wait_exit "$clock" 30 || fail "the running clock did not quit"
[ -f "$cfg" ] || fail "no settings file after exit"
head -c 11 "$cfg" | grep -q '^Tavorin 5.9$' || fail "settings file does not start with its signature"
saved=$(stat -c %s "$cfg")
echo "defaults saved: $saved bytes"

# 2. A damaged file is set aside, said so in one message, the clock closes right after it and leaves the defaults
# behind.
printf 'Tavorin 5.8\r\nnot ours' > "$cfg"
e2e_start "$bin/Tavorin.exe"
box=$(e2e_wait_window '^Tavorin$' 30) || fail "the clock refused its settings without a word"
# OK with the mouse (a key that ends the program on its press stays held down in Wine for later programs).
e2e_geometry "$box"
xdotool mousemove --window "$box" $((E2E_W / 2)) $((E2E_H - 30)) click 1
e2e_wait_exit "$E2E_LAST_PID" 30 || fail "the clock did not close after refusing its settings"
[ -f "$cfg.bad" ] || fail "the refused file was not kept as tavorin.cfg.bad"
grep -q 'not ours' "$cfg.bad" || fail "tavorin.cfg.bad is not the refused file"
head -c 11 "$cfg" | grep -q '^Tavorin 5.9$' || fail "the defaults were not saved after the refusal"
[ "$(stat -c %s "$cfg")" = "$saved" ] || fail "the saved defaults differ from a fresh start's"
echo PASS
