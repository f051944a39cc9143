// The clock face as the editor exports it: the background picture on black at the window's size.
#pragma once

#include <cstdint>

#include "clock/rgbamap.h"
#include "pictures/pictureman.h"

namespace tavorin {

// A map of width x height, black and fully opaque, with the picture drawn as the clock shows it: its
// bottom-left corner on the map's bottom-left corner, blended over black. Empty when a side is below 1; a size
// beyond the picture bounds throws ECodecError.
TRGBAMap ComposeClockFace(const TPictureMan& picture, std::int32_t width, std::int32_t height);

// Makes every pixel for which inside(x, y) is false fully transparent; the colours stay.
template <typename Inside>
void MaskClockFace(TRGBAMap& map, Inside inside) {
    for (std::int32_t y = 0; y < map.Height(); ++y)
        for (std::int32_t x = 0; x < map.Width(); ++x)
            if (!inside(x, y))
                map.SetPixel(x, y, map.Pixel(x, y) & 0x00FFFFFFu);
}

}  // namespace tavorin
