#!/bin/bash
# Rebuilds the picture on the installer's welcome and finish pages, resources/installer-wizard.bmp (164 x 314, the
# size the pages show): the built-in clock face on a night-blue gradient with a green strip of lawn below it.
# Needs ImageMagick (/usr/bin/convert).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
convert=/usr/bin/convert
"$convert" -size 164x314 gradient:'#0B1A3A'-'#2E5C8A' \
    \( -size 164x60 gradient:'#2F6B2A'-'#173D14' \) -gravity south -composite \
    \( "$root/resources/default-clock.png" -resize 140x140 \) -gravity north -geometry +0+60 -composite \
    -alpha off -type TrueColor -strip "BMP3:$root/resources/installer-wizard.bmp"
echo "wrote $root/resources/installer-wizard.bmp"
