#!/bin/bash
# Rebuilds resources/worldmap.jpg (and the map button's picture), the 3096 x 1649 picture of the world map window: coastlines and national borders
# from the GSHHG data that GMT ships, with the nominal time-zone bands (15 degrees each, centred on multiples of
# 15 degrees) tinted in turn and their UTC offsets written above and below the map.
# Needs gmt, gmt-gshhg-low, ghostscript, imagemagick and fonts-dejavu-core (Debian 12). The build only uses the JPEG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/resources/worldmap.jpg}
# The 24 x 24 picture of the dialog's map button: a round cut of the map around Africa and Europe.
button=${2:-$root/resources/worldmap-button.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert=/usr/bin/convert

width=3096
height=1649
south=-85
north=85
# The map keeps 8.6 pixels per degree both ways (plate carree); the rest of the height holds the offset strips.
mapHeight=$(( (north - south) * width / 360 ))
topStrip=$(( (height - mapHeight) / 2 ))
bottomStrip=$(( height - mapHeight - topStrip ))
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
fontPlain=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

(
    cd "$work"
    export GMT_SESSION_NAME=tavorin-map-$$
    gmt begin coast png E300
    gmt coast -R-180/180/$south/$north -JQ0/36c -Dl -A5000 -G226/216/180 -S172/202/228 \
        -W0.25p,80/80/80 -N1/0.2p,140/130/110
    gmt end
)
"$convert" "$work/coast.png" -resize "${width}x${mapHeight}!" "$work/map.png"

# x of a longitude (in tenths of a degree) on the map.
lonx() { echo $(( ($1 + 1800) * width / 3600 )); }

# Band tints (multiplied over the map) and the boundaries between bands.
tints=("255,228,228" "228,242,255" "234,255,228" "255,246,222" "242,232,255" "228,255,250")
draw=()
lines=()
labels=()
for n in $(seq -12 12); do
    west=$(( n * 150 - 75 ))
    east=$(( n * 150 + 75 ))
    (( west < -1800 )) && west=-1800
    (( east > 1800 )) && east=1800
    x0=$(lonx "$west")
    x1=$(( $(lonx "$east") - 1 ))
    tint=${tints[$(( (n + 12) % ${#tints[@]} ))]}
    draw+=(-fill "rgb($tint)" -draw "rectangle $x0,0 $x1,$((mapHeight - 1))")
    (( west > -1800 )) && lines+=(-draw "line $x0,0 $x0,$((height - 1))")
    if (( n == 0 )); then text="0"; elif (( n > 0 )); then text="+$n"; else text="−${n#-}"; fi
    centre=$(( (x0 + x1) / 2 ))
    # The half bands at the date line are narrower: smaller figures there.
    size=38
    (( n == -12 || n == 12 )) && size=24
    labels+=("$centre|$size|$text")
done
"$convert" -size "${width}x${mapHeight}" xc:white "${draw[@]}" "$work/tint.png"
"$convert" "$work/map.png" "$work/tint.png" -compose Multiply -composite "$work/tinted.png"

# Offset strips: "UTC" small, the offset in hours large, centred on each band.
strip() {
    local file=$1 h=$2 args=() label x size text
    args=(-size "${width}x${h}" xc:"rgb(250,248,240)" -fill "rgb(40,40,60)")
    for label in "${labels[@]}"; do
        IFS='|' read -r x size text <<<"$label"
        args+=(-font "$fontPlain" -pointsize 18 -gravity north
               -annotate "+$(( x - width / 2 ))+8" "UTC"
               -font "$font" -pointsize "$size" -gravity north
               -annotate "+$(( x - width / 2 ))+30" "$text")
    done
    "$convert" "${args[@]}" "$file"
}
strip "$work/top.png" "$topStrip"
strip "$work/bottom.png" "$bottomStrip"

"$convert" "$work/top.png" "$work/tinted.png" "$work/bottom.png" -append \
    -stroke "rgba(60,60,90,0.55)" -strokewidth 2 "${lines[@]}" \
    -strip -interlace none -sampling-factor 4:2:0 -quality 80 "$out"
"$convert" "$work/tinted.png" -crop 700x700+1350+250 +repage -resize 24x24 \
    \( -size 24x24 xc:black -fill white -draw "circle 11.5,11.5 11.5,0.5" \) \
    -alpha off -compose CopyOpacity -composite -strip "PNG32:$button"
identify "$out" "$button"
