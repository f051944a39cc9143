#!/bin/bash
# Rebuilds resources/default-clock.png, the built-in clock face, from tools/default-clock/make_default_clock.cpp.
# Needs g++, libpng-dev, libfreetype-dev and fonts-liberation (Debian 12).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fonts=/usr/share/fonts/truetype/liberation
g++ -std=c++20 -O2 -Wall -o "$work/make_default_clock" "$root/tools/default-clock/make_default_clock.cpp" \
    $(pkg-config --cflags --libs freetype2 libpng)
"$work/make_default_clock" "$root/resources/default-clock.png" "$fonts/LiberationSerif-Bold.ttf" \
    "$fonts/LiberationSans-Bold.ttf"
echo "wrote $root/resources/default-clock.png"
