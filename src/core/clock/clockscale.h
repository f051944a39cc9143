// The clock drawn at the display's scale: its size, outline and face picture at the style's size x DPI / 96.
// A style's figures are the picture's own pixels; 96 DPI draws them pixel for pixel.
#pragma once

#include <cstdint>

#include "clock/polypolygon.h"
#include "controls/dpi.h"
#include "geo/rgbbuffer.h"

namespace tavorin {

// The DPI a clock of the style's size is drawn at for the display's dpi: the display's own, lowered so that
// neither scaled side exceeds kMaxClockSide (a huge style on a dense display would otherwise ask for gigabytes);
// never below 96, and 96 for a dpi <= 0. Sizes at that DPI are ScaleForDpi's.
int ClockDrawDpi(std::int32_t styleWidth, std::int32_t styleHeight, int dpi);

// Every vertex scaled by dpi / 96 about the window's origin (the counts unchanged).
TPolyPolygonRgn ScaleOutline(const TPolyPolygonRgn& outline, int dpi);

// The picture resampled to newWidth x newHeight with a bicubic filter (widened when it shrinks, so every source
// pixel counts); rows in either order, the same order out. Empty when a size is not positive or the buffer does
// not hold width x height pixels.
TRGBByteArray ResamplePicture(const TRGBByteArray& picture, int width, int height, int newWidth, int newHeight);

}  // namespace tavorin
