#!/bin/bash
# Rebuilds the reminder window's page background, resources/remindbackgr.jpg: a pale note paper with faint
# ruled lines and a soft glow in the upper left, tiled by the page. Needs ImageMagick (/usr/bin/convert).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
convert=/usr/bin/convert
"$convert" -size 320x240 radial-gradient:'#FFFFF4'-'#FFF8C8' -gravity northwest -extent 320x240 \
    \( -size 320x240 xc:none -stroke '#E8E0B0' -strokewidth 1 \
       -draw "line 0,23 319,23" -draw "line 0,47 319,47" -draw "line 0,71 319,71" -draw "line 0,95 319,95" \
       -draw "line 0,119 319,119" -draw "line 0,143 319,143" -draw "line 0,167 319,167" \
       -draw "line 0,191 319,191" -draw "line 0,215 319,215" -draw "line 0,239 319,239" \) \
    -composite -strip -sampling-factor 4:2:0 -quality 85 "$root/resources/remindbackgr.jpg"
echo "wrote $root/resources/remindbackgr.jpg"
