// The clock face as the editor exports it.
#include "editor/clockface.h"

#include "pictures/graphicrender.h"

namespace tavorin {

TRGBAMap ComposeClockFace(const TPictureMan& picture, std::int32_t width, std::int32_t height) {
    TRGBAMap map;
    map.SetSize(width, height);
    // Filled first, so that pixels the picture does not reach stay opaque black.
    for (std::int32_t y = 0; y < map.Height(); ++y)
        for (std::int32_t x = 0; x < map.Width(); ++x)
            map.SetPixel(x, y, 0xFF000000u);
    if (map.Height() == 0 || picture.IsEmpty())
        return map;
    const TRGBAImage image = RenderGraphic(*picture.Picture().Graphic());
    // Window row y shows picture row y + (picture height - window height).
    const std::int32_t shift = image.Height - height;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::int64_t row = static_cast<std::int64_t>(y) + shift;
        if (row < 0 || row >= image.Height)
            continue;
        const std::uint8_t* src = image.Row(static_cast<std::int32_t>(row));
        // The source has four bytes per pixel; the first three go to bits 16, 8 and 0, and the
        // fourth is not read because the alpha is set to 0xFF.
        for (std::int32_t x = 0; x < width && x < image.Width; ++x, src += 4)
            map.SetPixel(x, y,
                         0xFF000000u | (static_cast<std::uint32_t>(src[0]) << 16) |
                             (static_cast<std::uint32_t>(src[1]) << 8) | src[2]);
    }
    return map;
}

}  // namespace tavorin
