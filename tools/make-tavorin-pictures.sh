#!/bin/bash
# Rebuilds the clock's own pictures in resources/tavorin/: the menu items' pictures (24 x 24), the two tray icons
# (16 to 48 pixels), the About box's picture and buttons, and the pictures of the options dialog's and the
# date/time bar's buttons. Drawn with ImageMagick (/usr/bin/convert). Every picture but the icons is drawn again
# at 150 % and 200 % ("-150", "-200" after the name) for displays of 144 and 192 DPI: the same drawing through a
# scaled coordinate system, so lines stay sharp instead of being stretched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/resources/tavorin
convert=/usr/bin/convert
mkdir -p "$out"

# The drawing scale of the pass (1, 1.5 or 2), the file-name suffix and a length at it.
scale=1 suffix=
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
# The arguments with every -draw primitive list drawn through the pass's scale.
scaled() {
    local prev= a
    for a in "$@"; do
        if [ "$prev" = -draw ]; then printf '%s\0' "scale $scale,$scale $a"; else printf '%s\0' "$a"; fi
        prev=$a
    done
}
draw() {
    local args=()
    mapfile -d '' args < <(scaled "$@")
    "$convert" "${args[@]}"
}

# One menu picture: a rounded tile in the item's colour with a white symbol drawn over it.
menu() {
    local name=$1 colour=$2
    shift 2
    draw -size $(px 24)x$(px 24) xc:none -fill "$colour" -stroke "#00000040" -draw "roundrectangle 1,1 22,22 5,5" \
        -fill none -stroke white -strokewidth 2 "$@" -strip "PNG32:$out/menu-$name$suffix.png"
}
menus() {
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
    menu clickthrough "#5d6d7e" -draw "rectangle 4,9 15,20" -fill white -draw "polygon 10,3 10,16 13,13 16,18 18,17 15,12 19,12"
    menu opacity "#5d6d7e" -draw "circle 12,12 12,5" -fill white -draw "arc 5,5 19,19 90,270"
    menu about "#2c3e50" -draw "line 12,10 12,18" -fill white -draw "circle 12,6 13,6"
    menu exit "#7b241c" -draw "line 7,7 17,17" -draw "line 17,7 7,17"
}

# The tray icons: a small clock face, lit while the clock is shown, grey while it is minimised.
tray() {
    local name=$1 face=$2 rim=$3
    local frames=()
    for size in 16 20 24 32 40 48; do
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
about_box() {
    draw -size $(px 320)x$(px 240) gradient:"#fdfefe-#aed6f1" -fill "#1b4f72" -font DejaVu-Sans-Bold \
        -pointsize $(px 34) -annotate +$(px 24)+$(px 78) "Tavorin" -fill "#2e4053" -font DejaVu-Sans -pointsize $(px 14) \
        -annotate +$(px 26)+$(px 104) "Desktop Clock 5.9" -annotate +$(px 26)+$(px 126) "Alarm clock, music, auto shut-down" \
        -fill none -stroke "#1b4f72" -strokewidth 3 -draw "circle 250,70 250,30" -draw "line 250,70 250,42" \
        -draw "line 250,70 272,70" -strip "PNG32:$out/about$suffix.png"
    local look fill
    for look in up hot down; do
        case $look in up) fill="#2874a6" ;; hot) fill="#3498db" ;; down) fill="#1a5276" ;; esac
        button home $look $fill -draw "line 9,16 16,9" -draw "line 16,9 23,16" -draw "rectangle 11,16 21,23"
        button email $look $fill -draw "rectangle 8,10 24,22" -draw "line 8,10 16,17" -draw "line 16,17 24,10"
        button close $look $fill -draw "line 11,11 21,21" -draw "line 21,11 11,21"
    done
}
button() {
    local name=$1 look=$2 fill=$3
    shift 3
    draw -size $(px 32)x$(px 32) xc:none -fill "$fill" -stroke "#1b4f72" -strokewidth 2 -draw "circle 16,16 16,2" \
        -fill none -stroke white -strokewidth 2 "$@" -strip "PNG32:$out/about-$name-$look$suffix.png"
}
# The pictures of the buttons: 16 x 16 for the options dialog, 20 x 20 for the date/time bar's two buttons. Dark
# outlines keep them readable on the light and the grey button face alike.
glyph() {
    local name=$1 size=$2
    shift 2
    draw -size $(px $size)x$(px $size) xc:none -stroke "#303030" -strokewidth 1 "$@" -strip \
        "PNG32:$out/button-$name$suffix.png"
}
glyphs() {
    glyph add 16 -fill "#2e9e44" -draw "polygon 6,2 10,2 10,6 14,6 14,10 10,10 10,14 6,14 6,10 2,10 2,6 6,6"
    glyph delete 16 -fill "#d23a2e" -draw "polygon 3,1 8,6 13,1 15,3 10,8 15,13 13,15 8,10 3,15 1,13 6,8 1,3"
    glyph edit 16 -fill "#f5b041" -draw "polygon 11,1 15,5 6,14 2,14 2,10" -fill "#505050" -draw "polygon 2,10 6,14 2,14"
    glyph preview 16 -fill "#d6eaf8" -draw "rectangle 1,2 14,11" -fill "#2874a6" -draw "polygon 6,4 6,9 10,6" \
        -fill "#808080" -draw "rectangle 5,12 10,14"
    glyph register 16 -fill "#d6eaf8" -draw "rectangle 1,2 14,11" -fill "#808080" -draw "rectangle 5,12 10,14" \
        -fill none -stroke "#1e8449" -strokewidth 2 -draw "polyline 4,7 7,9 12,4"
    glyph folder 16 -fill "#f4d03f" -draw "polygon 1,3 6,3 7,5 14,5 14,13 1,13"
    glyph files 16 -fill white -draw "polygon 3,1 10,1 13,4 13,15 3,15" -fill "#7d3c98" -stroke "#7d3c98" \
        -draw "line 9,5 9,11" -draw "circle 7,11 8.5,11"
    glyph explore 16 -fill "#f4d03f" -draw "polygon 1,3 6,3 7,5 14,5 14,13 1,13" -fill "#d6eaf8" \
        -draw "circle 9,9 12,9" -strokewidth 2 -draw "line 11,11 15,15"
    glyph play 16 -fill "#28b463" -draw "polygon 4,2 4,14 13,8"
    glyph stop 16 -fill "#cb4335" -draw "rectangle 3,3 12,12"
    glyph volume 16 -fill "#5d6d7e" -draw "polygon 1,6 4,6 8,2 8,14 4,10 1,10" -fill none -stroke "#2874a6" \
        -draw "arc 6,4 13,12 -50,50" -draw "arc 6,1 16,15 -50,50"
    glyph style 16 -fill "#fdebd0" -draw "circle 8,8 8,1" -stroke none -fill "#e74c3c" -draw "circle 5,6 6.5,6" \
        -fill "#3498db" -draw "circle 10,5 11.5,5" -fill "#27ae60" -draw "circle 11,10 12.5,10" \
        -fill "#f1c40f" -draw "circle 6,11 7.5,11"
    glyph defaultstyle 16 -fill "#fff6c8" -stroke "#d4a017" -strokewidth 2 -draw "circle 8,8 8,2" \
        -stroke "#202020" -strokewidth 1 -draw "line 8,8 8,4" -draw "line 8,8 11,8"
    glyph adjust 20 -fill "#fff6c8" -stroke "#d4a017" -strokewidth 2 -draw "circle 9,9 9,2" \
        -stroke "#202020" -strokewidth 1 -draw "line 9,9 9,5" -draw "line 9,9 12,9" \
        -fill "#f5b041" -draw "polygon 16,10 19,13 12,19 9,19 9,16" -fill "#505050" -draw "polygon 9,16 12,19 9,19"
    glyph timezone 20 -fill "#5dade2" -draw "circle 10,10 10,1" -fill "#52be80" -stroke none \
        -draw "polygon 5,5 9,4 10,8 7,11 5,9" -draw "polygon 11,11 15,10 16,14 12,17" -fill none -stroke "#1b4f72" \
        -draw "ellipse 10,10 4,9 0,360" -draw "line 1,10 19,10" -draw "circle 10,10 10,1"
}

for pass in "1 " "1.5 -150" "2 -200"; do
    read -r scale suffix <<<"$pass"
    menus
    about_box
    glyphs
done
echo "wrote $(ls "$out" | wc -l) pictures to $out"
