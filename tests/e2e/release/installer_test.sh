#!/bin/bash
# The installer under Wine, end to end, in a fresh prefix of its own (64-bit Windows with its 32-bit half, where the
# 32-bit installer runs): a silent install; the installed saver started the way Windows starts one; an upgrade over
# a running clock that keeps its settings; silent uninstalls that keep the user's settings or, when asked, remove
# them; the installer's pages driven through the X server, with screenshots of each, ending in a clock started by
# Explorer, not by the installer; and the uninstaller's pages while the clock's hook library is held, whose last
# page names what is left for the next start of Windows and the settings it removed.
# Last, the same installer in a 32-bit prefix (32-bit Windows): the 32-bit programs, installed and removed.
# usage: installer_test.sh INSTALLER RELEASE64 RELEASE32 WININFO
source "$(dirname "$0")/../lib.sh"
installer=$1 rel64=$2 rel32=$3 wininfo=$4
[ -f "$installer" ] || fail "no installer $installer (scripts/build.sh win64 win32 installer makes it)"
[ -f "$wininfo" ] || fail "no $wininfo"

# The shared test prefix stays as the other tests expect it; Wine puts no menu entries on the host for the
# shortcuts.
export WINEPREFIX=$TAVORIN_BUILD/wine/install-prefix
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stop_prefix() { "$WINESERVER" -k 2>/dev/null || true; }
[ -d "$WINEPREFIX" ] && stop_prefix
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
trap 'e2e_cleanup; stop_prefix' EXIT
TAVORIN_PREFIX_WOW64=1 harness_ensure_prefix "$WINEPREFIX" || fail "cannot make the prefix $WINEPREFIX"
[ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] ||
    fail "the prefix has no 32-bit half: the installer is a 32-bit program and needs Wine's 32-bit loader"
harness_ensure_server

# The Wine loader and the registry view the installed launcher reads, for the prefix in use.
wine=$WINE64 view=64
set_paths() {
    drive_c=$WINEPREFIX/drive_c
    folder=$drive_c/Program\ Files/Tavorin
    system32=$drive_c/windows/system32
    menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
    startup=$menu/StartUp  # the Startup folder, as Wine names it
}
set_paths
folder_win='C:\Program Files\Tavorin'
appkey='HKLM\Software\Qelvor\Tavorin'
uninstkey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavorin'
programs=(Tavorin.exe TavorinMaker.exe Quillabee.scr Jorbek.dll)

run_setup() {  # run_setup ARGS...: the installer, to its end (bounded); returns its exit code
    harness_ensure_server
    timeout 300 "$wine" "$installer" "$@" </dev/null >/dev/null 2>&1
}
# reg_value KEY NAME VIEW(32|64): prints the data; fails when the value is missing (reg's answer to stderr).
reg_value() {
    local answer
    answer=$(timeout 60 "$wine" reg query "$1" /v "$2" "/reg:$3" </dev/null 2>&1 | tr -d '\r')
    awk -v n="$2" '$1 == n { sub(/^[[:space:]]*[^[:space:]]+[[:space:]]+[^[:space:]]+[[:space:]]+/, ""); print; f = 1 }
                   END { exit !f }' <<<"$answer" && return 0
    echo "reg query $1 /v $2 /reg:$3: $answer" >&2
    return 1
}
reg_key_exists() { timeout 60 "$wine" reg query "$1" "/reg:$2" </dev/null >/dev/null 2>&1; }
wait_until() {  # wait_until SECONDS COMMAND...
    local i n=$(($1 * 10)); shift
    for i in $(seq 1 $n); do "$@" && return 0; sleep 0.1; done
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
start_clock() {  # start_clock: the installed clock; sets clock (PID) and win (its window)
    e2e_start "$folder_win\\Tavorin.exe"
    clock=$E2E_LAST_PID
    win=$(e2e_wait_window '^Clock$' 60) || fail "the installed clock shows no window"
}
quit_clock() {
    e2e_start "$folder_win\\Tavorin.exe" /QUIT
    e2e_wait_exit "$clock" 30 || fail "the installed clock did not quit when asked"
}
# The uninstaller as Apps & Features starts it silently: the registered quiet command line, plus ARGS. It goes on
# from a copy of itself in the temporary folder, so its end is seen in what it removes.
run_quiet_uninstall() {
    local line exe
    line=$(reg_value "$uninstkey" QuietUninstallString $view) || fail "no QuietUninstallString"
    [ "$line" = "\"$folder_win\\Uninstall.exe\" /S" ] || fail "QuietUninstallString is $line"
    exe=${line#\"}; exe=${exe%%\"*}
    harness_ensure_server
    timeout 120 "$wine" "$exe" /S "$@" </dev/null >/dev/null 2>&1 || fail "the uninstaller exited with $?"
    wait_until 120 uninstalled || fail "the uninstaller did not finish: $(ls "$folder" 2>&1 | tr '\n' ' ')"
}
uninstalled() { [ ! -e "$folder" ] && ! reg_key_exists "$uninstkey" $view; }
roaming() { ls -d "$drive_c"/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1; }

# 1. Silent install into the fresh prefix: the 64-bit programs, the saver in the real system folder, the folder in
#    the 64-bit registry view, the shortcuts, the uninstall entry.
run_setup /S || fail "the silent install exited with $?"
for f in "${programs[@]}"; do
    cmp -s "$folder/$f" "$rel64/$f" || fail "$folder/$f is not the 64-bit release $f"
done
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in $folder"
cmp -s "$system32/Quillabee.scr" "$rel64/Quillabee.scr" || fail "no 64-bit Quillabee.scr in the system folder"
[ ! -e "$drive_c/windows/syswow64/Quillabee.scr" ] || fail "Quillabee.scr went into the 32-bit system folder"
dir=$(reg_value "$appkey" Directory 64) || fail "no Directory value in the 64-bit registry view"
[ "$dir" = "$folder_win" ] || fail "Directory is '$dir'"
reg_value "$appkey" Directory 32 >/dev/null && fail "Directory was written in the 32-bit registry view"
grep -aq 'Tavorin\.exe' "$menu/Tavorin.lnk" 2>/dev/null || fail "no Start-menu shortcut to Tavorin.exe"
grep -aq 'TavorinMaker\.exe' "$menu/Tavorin Maker.lnk" 2>/dev/null || fail "no Start-menu shortcut to TavorinMaker.exe"
[ ! -e "$startup/Tavorin.lnk" ] || fail "start with Windows is on by default"
for pair in "DisplayName=Tavorin" "DisplayVersion=5.9.0.0" "Publisher=Qelvor" \
    "DisplayIcon=$folder_win\\Tavorin.exe,0" "InstallLocation=$folder_win" \
    "UninstallString=\"$folder_win\\Uninstall.exe\""; do
    v=$(reg_value "$uninstkey" "${pair%%=*}" 64) || fail "uninstall entry without ${pair%%=*}"
    [ "$v" = "${pair#*=}" ] || fail "uninstall entry ${pair%%=*} is '$v', wanted '${pair#*=}'"
done
size=$(reg_value "$uninstkey" EstimatedSize 64) || fail "uninstall entry without EstimatedSize"
[ $((size)) -gt 1000 ] || fail "EstimatedSize $size KB"
echo "1. silent install: files, saver, Directory, shortcuts, uninstall entry ($((size)) KB)"

# 2. The installed saver as Windows starts it: Quillabee.scr /s from the system folder, another current folder.
#    It starts the installed clock's saver over the screen; a key ends the saver, the clock and the launcher.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
# Away from Wine's system tray at the top left: input there would load the clock's hook library into Wine's
# desktop process, which keeps it until that process ends (the upgrade then moves it aside, see below).
xdotool mousemove $((screen_w / 2)) $((screen_h - 30))
pushd "$drive_c/users" >/dev/null || fail "no users folder"
e2e_start 'C:\windows\system32\Quillabee.scr' /s
launcher=$E2E_LAST_PID
popd >/dev/null
saver=$(e2e_wait_window '^Quillabee Screen Saver$' 60) || fail "the installed launcher started no saver"
e2e_geometry "$saver"
[ "$E2E_X $E2E_Y $E2E_W $E2E_H" = "0 0 $screen_w $screen_h" ] ||
    fail "saver at $E2E_X,$E2E_Y ${E2E_W}x$E2E_H on a ${screen_w}x$screen_h screen"
owner=$(xdotool getwindowpid "$saver" 2>/dev/null)
if [ -n "$owner" ] && [ -r "/proc/$owner/cmdline" ]; then
    tr '\0' ' ' <"/proc/$owner/cmdline" | grep -q 'Program Files.Tavorin.Tavorin\.exe' ||
        fail "the saver runs in $(tr '\0' ' ' <"/proc/$owner/cmdline"), not the installed clock"
fi
sleep 2
shot=$(e2e_screenshot installer-saver) || fail "no screenshot"
bright=$(e2e_mean_brightness "$shot" 0 0 "$screen_w" "$screen_h")
awk -v m="$bright" 'BEGIN { exit !(m > 0.002) }' || fail "nothing drawn in the installed saver ($bright)"
xdotool key space
wait_until 15 bash -c '! xdotool search --onlyvisible --name "^Quillabee Screen Saver$" >/dev/null 2>&1' ||
    fail "a key did not end the saver"
e2e_wait_exit "$launcher" 15 || fail "the launcher (and the clock it waits for) did not end"
echo "2. Quillabee.scr /s from the system folder ran the installed clock's saver; a key ended it"

# 3. An upgrade over a running clock: the clock saves and quits, every file is replaced, the settings survive;
#    /STARTUP ticks start with Windows.
cfg=$(roaming)/Tavorin/tavorin.cfg
start_clock
geometry_is "$win" 979 0 301 301 10 || fail "the clock starts at $E2E_X,$E2E_Y ${E2E_W}x$E2E_H"
# Ctrl-click shows the date/time bar below the clock; the choice is saved when the clock quits.
xdotool mousemove --window "$win" 150 150 keydown ctrl click 1 keyup ctrl
geometry_is "$win" 979 0 301 357 10 || fail "Ctrl-click did not show the date/time bar"
# A file that is not running shows that the upgrade replaces what it finds.
cp "$rel64/Quillabee.scr" "$folder/TavorinMaker.exe"
run_setup /S /STARTUP || fail "the upgrade over a running clock exited with $?"
e2e_wait_exit "$clock" 5 || fail "the running clock was not asked to quit"
for f in "${programs[@]}"; do
    cmp -s "$folder/$f" "$rel64/$f" || fail "the upgrade left $folder/$f different from the release $f"
done
# A file held by another process is moved aside to be removed at the next start of Windows; nothing here holds one.
[ -z "$(ls "$folder" | grep -vxE 'Tavorin\.exe|TavorinMaker\.exe|Quillabee\.scr|Jorbek\.dll|Uninstall\.exe')" ] ||
    fail "the upgrade left other files: $(ls -l "$folder" | tr "\n" ";"); held by: $(grep -l "Program Files/Tavorin/" \
         /proc/[0-9]*/maps 2>/dev/null | sed 's|/proc/||;s|/maps||' | while read -r p; do tr '\0' ' ' <"/proc/$p/cmdline"; echo; done)"
[ -f "$cfg" ] || fail "the quitting clock saved no settings"
grep -aq 'Tavorin\.exe' "$startup/Tavorin.lnk" 2>/dev/null || fail "/STARTUP made no Startup shortcut"
start_clock
geometry_is "$win" 979 0 301 357 10 || fail "after the upgrade the clock starts without its date/time bar"
echo "3. upgrade over the running clock: it quit, files replaced, it starts again with its date/time bar"

# 4. Silent uninstall with the clock running: it quits; nothing installed is left; the settings file is kept.
run_quiet_uninstall
e2e_wait_exit "$clock" 5 || fail "the uninstaller did not quit the running clock"
[ ! -e "$system32/Quillabee.scr" ] || fail "the uninstaller left the saver in the system folder"
[ ! -e "$menu/Tavorin.lnk" ] && [ ! -e "$menu/Tavorin Maker.lnk" ] && [ ! -e "$startup/Tavorin.lnk" ] ||
    fail "the uninstaller left shortcuts"
for bits in 64 32; do
    reg_key_exists "$appkey" $bits && fail "the uninstaller left $appkey ($bits-bit view)"
    reg_key_exists 'HKLM\Software\Qelvor' $bits && fail "the uninstaller left HKLM\\Software\\Qelvor ($bits-bit view)"
done
head -c 11 "$cfg" 2>/dev/null | grep -q '^Tavorin 5.9$' || fail "the uninstaller removed the user's settings"
echo "4. silent uninstall: nothing installed left, the settings file kept"

# 5. The installer's pages as a user goes through them, a screenshot of each: start with Windows ticked on the
#    components page, the default folder, and at the end the clock started with its welcome.
page_shot() {  # page_shot NAME: the installer's window alone, as $E2E_SHOTS/installer-NAME.png
    local shot
    sleep 1
    e2e_geometry "$setup"
    shot=$(e2e_screenshot "installer-$1-screen") || fail "no screenshot"
    /usr/bin/convert "$shot" -crop "${E2E_W}x${E2E_H}+${E2E_X}+${E2E_Y}" +repage "$E2E_SHOTS/installer-$1.png" ||
        fail "no crop"
    rm -f "$shot"
}
press() { xdotool windowfocus --sync "$setup" 2>/dev/null; sleep 0.3; xdotool key "$@"; }
# The welcome and finish pages show the night-blue picture on their left, where the other pages are light.
picture_page() {
    local shot b
    e2e_geometry "$setup"
    shot=$(e2e_screenshot installer-page-probe) || return 1
    b=$(e2e_mean_brightness "$shot" $((E2E_X + 20)) $((E2E_Y + 100)) 40 40)
    rm -f "$shot"
    awk -v m="$b" 'BEGIN { exit !(m < 0.4) }'
}
e2e_start "$installer"
gui=$E2E_LAST_PID
setup=$(e2e_wait_window '^Tavorin Setup$' 60) || fail "the installer shows no window"
wait_until 30 picture_page || fail "the installer does not show its welcome page"
page_shot welcome
press Return
page_shot components
press Down space
page_shot components-ticked
press Return
page_shot folder
press Return
wait_until 120 picture_page || fail "the installer's pages did not reach the finish page"
page_shot finish
[ "$(reg_value "$appkey" Directory 64)" = "$folder_win" ] || fail "the installer's pages wrote no Directory value"
setup_pid=$(timeout 60 "$WINE64" "$wininfo" pid "$(basename "$installer")" </dev/null 2>/dev/null | tr -d '\r')
[ -n "$setup_pid" ] || fail "no process of the installer"
press Return
win=$(e2e_wait_window '^Clock$' 60) || fail "Finish started no clock"
clock=$(xdotool getwindowpid "$win") || fail "no process for the clock's window"
# Explorer started it, as the logged-on user; the installer (an administrator's program) did not. (Wine's
# explorer.exe opens the shortcut itself and ends; on Windows the running shell opens it.)
read -r parent_pid parent_name < <(timeout 60 "$WINE64" "$wininfo" parent Tavorin.exe </dev/null 2>/dev/null |
    tr -d '\r')
[ -n "$parent_pid" ] && [ "$parent_pid" != "$setup_pid" ] || fail "the installer ($setup_pid) started the clock itself"
case ${parent_name,,} in explorer.exe|"(ended)") ;; *) fail "the clock was started by $parent_name" ;; esac
e2e_wait_exit "$gui" 30 || fail "the installer did not close on Finish"
wait_until 30 test ! -e "$folder/Tavorin first start.lnk" || fail "the first-start shortcut stayed in $folder"
# Started with "/FIRSTTIME": the About box greets and closes itself on its second tick.
e2e_wait_window '^About Tavorin$' 30 >/dev/null || fail "the clock started by Finish shows no welcome"
wait_until 30 bash -c '! xdotool search --onlyvisible --name "^About Tavorin$" >/dev/null 2>&1' ||
    fail "the welcome box did not close by itself"
grep -aq 'Tavorin\.exe' "$startup/Tavorin.lnk" 2>/dev/null || fail "the ticked choice made no Startup shortcut"
for f in "${programs[@]}"; do
    cmp -s "$folder/$f" "$rel64/$f" || fail "$folder/$f is not the 64-bit release $f"
done
quit_clock
echo "5. the installer's pages: screenshots in $E2E_SHOTS/installer-*.png; Finish started the clock"

# 6. Silent uninstall with the remove-settings choice: the settings go too.
run_quiet_uninstall /REMOVESETTINGS
[ ! -e "$startup/Tavorin.lnk" ] || fail "the uninstaller left the Startup shortcut"
[ ! -e "$cfg" ] || fail "the remove-settings choice kept the settings file"
[ ! -e "$(dirname "$cfg")" ] || fail "the remove-settings choice kept $(dirname "$cfg")"
echo "6. silent uninstall with /REMOVESETTINGS: the settings are gone too"

# 7. The uninstaller's pages while the clock runs and Wine's desktop process holds its hook library (input there
#    while the clock ran loaded it, as Windows loads it into every program that gets input): the library is left
#    for the next start of Windows and the last page says so, and names the settings it removed with the
#    account. A restart of Wine then removes the library and the folder.
run_setup /S || fail "the silent reinstall exited with $?"
start_clock
for i in $(seq 1 20); do xdotool mousemove $((5 + i % 2 * 10)) $((5 + i % 3 * 10)); sleep 0.1; done
held() {  # another process than the clock has the installed library mapped
    local f
    for f in $(grep -l "Program Files/Tavorin/Jorbek.dll" /proc/[0-9]*/maps 2>/dev/null); do
        [ "$f" != "/proc/$clock/maps" ] && return 0
    done
    return 1
}
wait_until 30 held || fail "no process but the clock took the hook library (input over Wine's desktop)"
xdotool mousemove $((screen_w / 2)) $((screen_h - 30))
e2e_start "$folder_win\\Uninstall.exe"
# Its title ends in a blank.
setup=$(e2e_wait_window '^Tavorin Uninstall' 60) || fail "the uninstaller shows no window"
press Return
sleep 1
press Down space
page_shot uninstall-components
press Return
wait_until 120 picture_page || fail "the uninstaller's pages did not reach the last page"
page_shot uninstall-finish
texts=$(timeout 60 "$WINE64" "$wininfo" texts "Tavorin Uninstall" </dev/null 2>/dev/null | tr -d '\r')
grep -q "In use by other programs, removed when Windows starts again:" <<<"$texts" &&
    grep -qF "$folder_win\\Jorbek.dll" <<<"$texts" || fail "the last page does not name the held library: $texts"
grep -q "The settings of the Windows account .* were removed:" <<<"$texts" &&
    grep -q 'AppData.Roaming.Tavorin' <<<"$texts" || fail "the last page does not name the settings removed: $texts"
press Return
wait_until 30 bash -c '! xdotool search --onlyvisible --name "^Tavorin Uninstall" >/dev/null 2>&1' ||
    fail "the uninstaller did not close on Finish"
e2e_wait_exit "$clock" 5 || fail "the uninstaller did not quit the running clock"
[ ! -e "$cfg" ] || fail "the ticked remove-settings choice kept the settings file"
[ -e "$folder/Jorbek.dll" ] || fail "the held library is gone: nothing was left to mark"
pending=$(timeout 60 "$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations </dev/null 2>&1 | tr -d '\r')
grep -qi 'Program Files\\Tavorin\\Jorbek.dll' <<<"$pending" || fail "Jorbek.dll is not marked for removal: $pending"
stop_prefix
timeout 300 "$wine" wineboot -r </dev/null >/dev/null 2>&1
wait_until 30 test ! -e "$folder" || fail "the restart did not remove $(ls "$folder" 2>&1 | tr '\n' ' ')"
echo "7. uninstall with the hook library held: marked for the restart, named on the last page; gone after it"

# 8. 32-bit Windows: a 32-bit prefix, everything under the emulated 32-bit loader. The 32-bit programs and saver,
#    "Directory", the shortcuts and the entry; a silent uninstall removes them.
stop_prefix
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
export WINEPREFIX=$TAVORIN_BUILD/wine/install-prefix-32 WINEARCH=win32
wine=/usr/lib/wine/wine view=32
set_paths
[ -d "$WINEPREFIX" ] && stop_prefix
rm -rf "$WINEPREFIX"
timeout 300 "$wine" wineboot -i </dev/null >/dev/null 2>&1
[ -d "$system32" ] && [ ! -e "$drive_c/windows/syswow64" ] || fail "no 32-bit prefix made in $WINEPREFIX"
run_setup /S || fail "the silent install on 32-bit Windows exited with $?"
for f in "${programs[@]}"; do
    cmp -s "$folder/$f" "$rel32/$f" || fail "32-bit Windows: $folder/$f is not the 32-bit release $f"
done
cmp -s "$system32/Quillabee.scr" "$rel32/Quillabee.scr" || fail "32-bit Windows: no 32-bit saver in the system folder"
dir=$(reg_value "$appkey" Directory 32) || fail "32-bit Windows: no Directory value"
[ "$dir" = "$folder_win" ] || fail "32-bit Windows: Directory is '$dir'"
[ -e "$menu/Tavorin.lnk" ] && [ -e "$menu/Tavorin Maker.lnk" ] || fail "32-bit Windows: no shortcuts"
run_quiet_uninstall
[ ! -e "$system32/Quillabee.scr" ] && [ ! -e "$menu/Tavorin.lnk" ] && ! reg_key_exists "$appkey" 32 ||
    fail "32-bit Windows: the uninstaller left the saver, a shortcut or the Directory value"
echo "8. 32-bit Windows: the 32-bit programs installed and removed"

stop_prefix
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
echo PASS
