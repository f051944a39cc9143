#!/bin/bash
# Rebuilds resources/garden-preview.bmp, the garden the screen-saver launcher shows in the preview of the Screen
# Saver settings: tools/saver-preview/garden_preview_picture.cpp draws the saver's garden with the saver's own code
# under Wine (llvmpipe on Xvfb) and shrinks it with the launcher's box filter. Needs the win64 build configured
# (scripts/build.sh win64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/harness.sh"
build=$TAVORIN_BUILD/win64
cmake --build "$build" --target garden_preview_picture >/dev/null
trap harness_stop EXIT
harness_start_display
harness_env
harness_ensure_prefix "$WINEPREFIX"
harness_ensure_server
out=$(mktemp -d)
"$WINE" "$build/bin/garden_preview_picture.exe" "Z:$out/garden-preview.bmp"
mv "$out/garden-preview.bmp" "$root/resources/garden-preview.bmp"
rmdir "$out"
echo "wrote $root/resources/garden-preview.bmp"
