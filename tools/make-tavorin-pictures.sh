#!/bin/bash
# Rebuilds the clock's own pictures in resources/tavorin/: the menu items' pictures (24 x 24), the two tray icons
# (16 and 32 pixels) and the About box's picture and buttons. Drawn with ImageMagick (/usr/bin/convert).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/resources/tavorin
convert=/usr/bin/convert
mkdir -p "$out"

# One menu picture: a rounded tile in the item's colour with a white symbol drawn over it.
menu() {
    local name=$1 colour=$2
    shift 2
    "$convert" -size 24x24 xc:none -fill "$colour" -stroke "#00000040" -draw "roundrectangle 1,1 22,22 5,5" \
        -fill none -stroke white -strokewidth 2 "$@" -strip "PNG32:$out/menu-$name.png"
}
menu power "#c0392b" -draw "arc 6,6 18,18 -60,240" -draw "line 12,4 12,12"
menu screensave "#2e86c1" -draw "rectangle 5,6 19,16" -draw "line 9,19 15,19"
menu suspend "#8e44ad" -draw "arc 6,6 18,18 100,350" -fill white -draw "circle 15,8 16,8"
menu hibernate "#34495e" -draw "line 7,7 17,7" -draw "line 17,7 7,17" -draw "line 7,17 17,17"
menu switchuser "#16a085" -draw "circle 12,9 12,5" -draw "arc 6,13 18,23 180,360"
menu logoff "#d35400" -draw "rectangle 6,5 14,19" -draw "line 11,12 19,12" -draw "line 16,9 19,12" \
    -draw "line 16,15 19,12"
menu turnoff "#e74c3c" -draw "arc 6,6 18,18 -60,240" -draw "line 12,4 12,11"
menu restart "#27ae60" -draw "arc 6,6 18,18 0,290" -draw "line 18,12 18,7" -draw "line 18,12 13,12"
menu settings "#7f8c8d" -draw "circle 12,12 12,8" -draw "line 12,3 12,6" -draw "line 12,18 12,21" \
    -draw "line 3,12 6,12" -draw "line 18,12 21,12"
menu alarm "#f39c12" -draw "circle 12,13 12,7" -draw "line 12,13 12,9" -draw "line 12,13 15,13" \
    -draw "line 5,5 8,3" -draw "line 19,5 16,3"
menu saver "#1abc9c" -draw "circle 9,14 9,11" -draw "circle 15,9 15,6" -draw "line 12,12 12,20"
menu music "#9b59b6" -draw "line 9,6 9,17" -draw "line 17,4 17,15" -draw "line 9,6 17,4" \
    -fill white -draw "circle 7,17 9,17" -draw "circle 15,15 17,15"
menu autoshutdown "#c0392b" -draw "circle 12,12 12,5" -draw "line 12,12 12,7" -draw "line 12,12 16,14"
menu customize "#2980b9" -draw "line 6,18 16,8" -draw "line 16,8 18,6" -fill white -draw "circle 18,6 19,6"
menu minimize "#3498db" -draw "line 6,17 18,17"
menu restore "#3498db" -draw "rectangle 6,8 18,18" -draw "line 6,10 18,10"
menu about "#2c3e50" -draw "line 12,10 12,18" -fill white -draw "circle 12,6 13,6"
menu exit "#7b241c" -draw "line 7,7 17,17" -draw "line 17,7 7,17"

# The tray icons: a small clock face, lit while the clock is shown, grey while it is minimised.
tray() {
    local name=$1 face=$2 rim=$3
    local frames=()
    for size in 16 32; do
        local s=$((size - 1)) c=$((size / 2))
        "$convert" -size ${size}x${size} xc:none -fill "$face" -stroke "$rim" -strokewidth $((size / 16 + 1)) \
            -draw "circle $c,$c $c,1" -stroke "#202020" -strokewidth $((size / 16 + 1)) \
            -draw "line $c,$c $c,$((size / 4))" -draw "line $c,$c $((size * 3 / 4)),$c" \
            -strip "PNG32:$work/$name-$size.png"
        frames+=("$work/$name-$size.png")
        : "$s"
    done
    "$convert" "${frames[@]}" "$out/$name.ico"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tray clock-active "#fff6c8" "#d4a017"
tray clock-inactive "#d8d8d8" "#808080"

# The About box: a gradient with the program's name, and three round buttons in up, highlighted and down looks.
"$convert" -size 320x240 gradient:"#fdfefe-#aed6f1" -fill "#1b4f72" -font DejaVu-Sans-Bold -pointsize 34 \
    -annotate +24+78 "Tavorin" -fill "#2e4053" -font DejaVu-Sans -pointsize 14 \
    -annotate +26+104 "Desktop Clock 5.9" -annotate +26+126 "Alarm clock, music, auto shut-down" \
    -fill none -stroke "#1b4f72" -strokewidth 3 -draw "circle 250,70 250,30" -draw "line 250,70 250,42" \
    -draw "line 250,70 272,70" -strip "PNG32:$out/about.png"
button() {
    local name=$1 look=$2 fill=$3
    shift 3
    "$convert" -size 32x32 xc:none -fill "$fill" -stroke "#1b4f72" -strokewidth 2 -draw "circle 16,16 16,2" \
        -fill none -stroke white -strokewidth 2 "$@" -strip "PNG32:$out/about-$name-$look.png"
}
for look in up hot down; do
    case $look in up) fill="#2874a6" ;; hot) fill="#3498db" ;; down) fill="#1a5276" ;; esac
    button home $look $fill -draw "line 9,16 16,9" -draw "line 16,9 23,16" -draw "rectangle 11,16 21,23"
    button email $look $fill -draw "rectangle 8,10 24,22" -draw "line 8,10 16,17" -draw "line 16,17 24,10"
    button close $look $fill -draw "line 11,11 21,21" -draw "line 21,11 11,21"
done
echo "wrote $(ls "$out" | wc -l) pictures to $out"
