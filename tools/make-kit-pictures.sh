#!/bin/bash
# Rebuilds the control kit's pictures in resources/ (the menu check mark) from tools/kit-pictures/.
# Needs g++ and libpng-dev (Debian 12).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -o "$work/make_kit_pictures" "$root/tools/kit-pictures/make_kit_pictures.cpp" \
    $(pkg-config --cflags --libs libpng)
"$work/make_kit_pictures" "$root/resources"
echo "wrote $root/resources/zorvo-checkmark.png (and -150, -200)"
