#!/bin/bash
# What a user runs: the release programs of both targets, linked from optimised objects, import system DLLs only
# (and Jorbek.dll), hold none of the test switches' names, are stripped, and carry their version blocks; the
# installer carries the clock's product version. The tests' copy of the clock holds the switches (so the search
# is shown to find them where they are).
# usage: release_test.sh RELEASE64 RELEASE32 TEST_BIN64 INSTALLER
set -u
rel64=$1 rel32=$2 testbin=$3 installer=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
export LC_ALL=C
rc=0
fail() { echo "FAIL: $*"; rc=1; }
programs=(Tavorin.exe TavorinMaker.exe Quillabee.scr Jorbek.dll)

# 1. Imports: the same rule as the test builds'.
bash "$here/../deps_test.sh" "$rel64" "$rel32" || fail "a release program imports more than system DLLs"
# The clock loads the file dialogs' library when a dialog opens (it brings the printing system, and that its
# network and crypto libraries, several MB an idle clock would hold all day), the multimedia one when music
# plays, and the common controls' when a dialog or the bar's pickers first need one (loading it decodes the
# tooltips' large message icons, under Wine 0.8 MB).
for dir in "$rel64" "$rel32"; do
    [ -f "$dir/Tavorin.exe" ] || continue
    for dll in comdlg32 winmm comctl32; do
        x86_64-w64-mingw32-objdump -p "$dir/Tavorin.exe" | grep -qi "DLL Name: $dll" &&
            fail "$dir/Tavorin.exe imports $dll.dll at start"
    done
done

# 2. No test switch: the names are read from the environment as narrow text; the wide form is searched too.
switches='TAVORIN_TEST_'
wide=$(printf '%s' "$switches" | sed 's/./&\\x00/g')
holds_switches() { grep -aq "$switches" "$1" || grep -aqP "$wide" "$1"; }
for dir in "$rel64" "$rel32"; do
    for f in "${programs[@]}"; do
        [ -f "$dir/$f" ] || continue  # reported by the imports check
        holds_switches "$dir/$f" && fail "$dir/$f holds test switch names: $(grep -ao "${switches}[A-Z_]*" "$dir/$f" | sort -u | tr '\n' ' ')"
    done
done
for name in TAVORIN_TEST_POWER_LOG TAVORIN_TEST_FAULT TAVORIN_TEST_REMINDER_LOG TAVORIN_TEST_SNOOZE_MINUTE TAVORIN_TEST_QUIT_WAIT TAVORIN_TEST_SHUTDOWN_NOTICE TAVORIN_TEST_CHIME_LOG; do
    grep -aq "$name" "$testbin/Tavorin.exe" || fail "the tests' copy $testbin/Tavorin.exe lacks the switch $name"
done

# 3. Built from optimised objects: every program source of both configurations was compiled with -O2.
for dir in "$rel64" "$rel32"; do
    db=$dir/../compile_commands.json
    [ -f "$db" ] || { fail "no $db"; continue; }
    counts=$(awk -v src="\"$root/src/" '
        /"command":/ { cmd = $0 }
        /"file":/ && index($0, src) && /\.cpp"/ {
            n++
            if (cmd !~ / -O2( |")/) { bad++; print "not optimised: " $0 > "/dev/stderr" }
        }
        END { print n + 0, bad + 0 }' "$db")
    read -r n bad <<<"$counts"
    [ "$n" -gt 100 ] || fail "$db lists only $n program sources"
    [ "$bad" = 0 ] || fail "$bad program sources of $dir/.. were compiled without -O2"
done

# 4. Stripped: no symbol table or debug sections left.
for dir in "$rel64" "$rel32"; do
    for f in "${programs[@]}"; do
        [ -f "$dir/$f" ] || continue
        if x86_64-w64-mingw32-objdump -h "$dir/$f" | grep -q '\.debug_'; then fail "$dir/$f carries debug sections"; fi
        x86_64-w64-mingw32-objdump -f "$dir/$f" | grep -q HAS_SYMS && fail "$dir/$f still has a symbol table"
    done
done

# 5. Version blocks (the fixed part, after its signature FEEF04BD): file and product version as a.b.c.d.
fixed_versions() {  # prints "FILEVERSION PRODUCTVERSION"
    local off
    off=$(grep -obUaP '\xbd\x04\xef\xfe' "$1" | head -1 | cut -d: -f1)
    [ -n "$off" ] || { echo "none none"; return; }
    od -An -tu2 -j$((off + 8)) -N16 "$1" | awk '{ printf "%d.%d.%d.%d %d.%d.%d.%d\n", $2, $1, $4, $3, $6, $5, $8, $7 }'
}
for dir in "$rel64" "$rel32"; do
    [ -f "$dir/Tavorin.exe" ] || continue
    read -r tf tp <<<"$(fixed_versions "$dir/Tavorin.exe")"
    read -r mf mp <<<"$(fixed_versions "$dir/TavorinMaker.exe")"
    read -r qf qp <<<"$(fixed_versions "$dir/Quillabee.scr")"
    read -r jf jp <<<"$(fixed_versions "$dir/Jorbek.dll")"
    echo "$dir: Tavorin $tf/$tp, TavorinMaker $mf/$mp, Quillabee $qf/$qp, Jorbek $jf/$jp"
    [ "$tf $tp" = "5.9.0.0 5.9.0.0" ] || fail "Tavorin.exe version $tf/$tp"
    [ "$mp" = "$tp" ] || fail "TavorinMaker.exe product version $mp differs from Tavorin's $tp"
    [ "$qf $qp" = "5.9.0.0 2.0.0.0" ] || fail "Quillabee.scr version $qf/$qp, wanted 5.9.0.0/2.0.0.0"
done
if [ -f "$installer" ]; then
    read -r sf sp <<<"$(fixed_versions "$installer")"
    read -r tf tp <<<"$(fixed_versions "$rel64/Tavorin.exe")"
    echo "installer: $sf/$sp"
    [ "$sp" = "$tp" ] || fail "the installer's product version $sp differs from the clock's $tp"
else
    fail "no installer $installer (scripts/build.sh win64 win32 installer makes it)"
fi

[ $rc = 0 ] && echo PASS
exit $rc
