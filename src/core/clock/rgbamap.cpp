// A picture as rows of 32-bit pixels (blue, green, red, alpha bytes) for outline detection and cropping.
#include "clock/rgbamap.h"

#include "base/errors.h"
#include "pictures/graphicrender.h"
#include "pictures/limits.h"

namespace tavorin {

namespace {

// Converts pictures to packed pixels and cuts rectangles back out as PNGs. LoadFromGraphic sizes
// the map through SetSize and packs source bytes stored in red, green, blue order; Crop undoes the
// packing with the same shifts. Bytes 10, 20, 30 hex with alpha FF become FF102030. Pixels lie row
// after row, so the width and the pixel vector have to change together.
std::uint32_t Pack(const std::uint8_t* rgba, std::uint8_t alpha) {
    return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(rgba[0]) << 16) |
           (static_cast<std::uint32_t>(rgba[1]) << 8) | rgba[2];
}

}  // namespace

void TRGBAMap::SetSize(std::int32_t width, std::int32_t height) {
    if (width < 1 || height < 1) {
        FWidth = FHeight = 0;
        FPixels.clear();
        return;
    }
    // Checked before anything changes, so a refused size leaves the previous map in place.
    CheckPictureSize(width, height);
    FPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    FWidth = width;
    FHeight = height;
}

void TRGBAMap::LoadFromGraphic(const TGraphic& graphic) {
    // Colours of a PNG with its own alpha channel are kept as stored: blending them over black first would darken
    // every half-transparent pixel of a cropped picture.
    const bool ownAlpha =
        graphic.Kind() == TGraphicKind::Png && static_cast<const TPngGraphic&>(graphic).HasAlphaChannel();
    const TRGBAImage rendered = ownAlpha ? TRGBAImage() : RenderGraphic(graphic);
    // The image is only referenced, so rendered has to live until the copy loop ends; with an own
    // alpha channel it stays empty.
    const TRGBAImage& image = ownAlpha ? *graphic.Pixels() : rendered;
    SetSize(image.Width, image.Height);
    for (std::int32_t y = 0; y < FHeight; ++y) {
        const std::uint8_t* src = image.Row(y);
        for (std::int32_t x = 0; x < FWidth; ++x, src += 4)
            FPixels[Index(x, y)] = Pack(src, ownAlpha ? src[3] : 255);
    }
}

std::unique_ptr<TPngGraphic> TRGBAMap::Crop(std::int64_t left,
                                            std::int64_t top,
                                            std::int64_t right,
                                            std::int64_t bottom) const {
    if (Width() == 0 || right < left || bottom < top)
        return nullptr;
    const std::int64_t width = right - left + 1, height = bottom - top + 1;
    // The size is checked in 64 bits, before the narrowing casts below.
    CheckPictureSize(width, height);
    TRGBAImage image = TRGBAImage::Create(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    for (std::int64_t y = top; y <= bottom; ++y) {
        if (y < 0 || y >= FHeight)
            continue;
        std::uint8_t* out = image.Row(static_cast<std::int32_t>(y - top));
        // The step of out sits in the loop header, so skipped columns still advance it: with left
        // -2 the map's column 0 goes to the third output pixel.
        for (std::int64_t x = left; x <= right; ++x, out += 4) {
            if (x < 0 || x >= FWidth)
                continue;
            const std::uint32_t v = FPixels[Index(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))];
            out[0] = static_cast<std::uint8_t>(v >> 16);
            out[1] = static_cast<std::uint8_t>(v >> 8);
            out[2] = static_cast<std::uint8_t>(v);
            out[3] = static_cast<std::uint8_t>(v >> 24);
        }
    }
    return TPngGraphic::FromImage(image);
}

}  // namespace tavorin
