#!/bin/bash
# Counts single test cases from the run's result folders and prints "N passed, N failed".
# Each folder holds ctest.xml (one entry per CTest test) and NAME.xml from GoogleTest programs;
# a GoogleTest program counts its cases, any other CTest test counts as one.
passed=0 failed=0 skipped=0
attr() { sed -n "s/.*[[:space:]]$1=\"\([0-9]*\)\".*/\1/p" | head -1; }
for dir in "$@"; do
    junit=$dir/ctest.xml
    # The configuration's folder name tells the 64-bit and the 32-bit run of one program apart.
    cfg=$(basename "$(dirname "$dir")")
    [ -f "$junit" ] || { echo "missing $junit"; failed=$((failed + 1)); continue; }
    # One line per CTest test: name and status.
    while IFS='|' read -r name status; do
        gx=$dir/$name.xml
        if [ -f "$gx" ]; then
            head=$(grep -m1 '<testsuites' "$gx")
            t=$(echo "$head" | attr tests); f=$(echo "$head" | attr failures)
            e=$(echo "$head" | attr errors); d=$(echo "$head" | attr disabled)
            s=$(grep -c '<skipped' "$gx")
            t=${t:-0}; f=${f:-0}; e=${e:-0}; d=${d:-0}
            bad=$((f + e))
            # A program that failed after writing a clean report (crash at exit) still fails once, and so does
            # one that ran no test at all (a filter or a registration that matches nothing starts nothing).
            [ "$status" = fail ] && [ $bad = 0 ] && bad=1
            [ "$t" = 0 ] && [ $bad = 0 ] && { bad=1; echo "FAILED: $cfg/$name ran no test"; }
            passed=$((passed + t - d - s - (f + e))); failed=$((failed + bad)); skipped=$((skipped + s + d))
            [ $bad != 0 ] && echo "FAILED: $cfg/$name ($bad)"
        else
            case $status in
                run) passed=$((passed + 1)) ;;
                notrun|disabled) skipped=$((skipped + 1)) ;;
                *) failed=$((failed + 1)); echo "FAILED: $cfg/$name" ;;
            esac
        fi
    done < <(grep -o '<testcase [^>]*>' "$junit" |
             sed -n 's/.*name="\([^"]*\)".*status="\([^"]*\)".*/\1|\2/p')
done
echo "$passed passed, $failed failed, $skipped skipped"
[ $failed = 0 ] && [ $passed -gt 0 ]
