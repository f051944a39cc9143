#!/bin/bash
# Every deliverable of both targets runs with system DLLs only (static runtime), Jorbek.dll excepted.
# usage: deps_test.sh BIN_DIR...
set -u
allowed='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|opengl32|glu32|winmm|powrprof|msvcrt|ws2_32|shlwapi|uxtheme|msimg32|version|imm32|jorbek|api-ms-win-crt-[a-z0-9-]+)\.dll$'
rc=0 checked=0
for dir in "$@"; do
    for f in Tavorin.exe TavorinMaker.exe Quillabee.scr Jorbek.dll; do
        if [ ! -f "$dir/$f" ]; then echo "missing $dir/$f"; rc=1; continue; fi
        checked=$((checked + 1))
        for dll in $(x86_64-w64-mingw32-objdump -p "$dir/$f" | awk '/DLL Name/{print $3}'); do
            if ! echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$allowed"; then
                echo "$dir/$f imports $dll"
                rc=1
            fi
        done
    done
done
echo "checked $checked files"
exit $rc
