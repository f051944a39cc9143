// Decoded pixels: rows top to bottom, each pixel red, green, blue, alpha bytes, alpha not premultiplied.
#include "pictures/rgbaimage.h"

#include <new>

#include "base/errors.h"
#include "pictures/limits.h"

namespace tavorin {

TRGBAImage TRGBAImage::Create(std::int32_t width, std::int32_t height) {
    CheckPictureSize(width, height);
    TRGBAImage image;
    try {
        image.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    } catch (const std::bad_alloc&) {
        throw ECodecError("Not enough memory for the picture");
    }
    image.Width = width;
    image.Height = height;
    return image;
}

TRGBAImage CompositeOverBlack(const TRGBAImage& image) {
    TRGBAImage result = image;
    for (std::size_t i = 0; i + 3 < result.Pixels.size(); i += 4) {
        const unsigned alpha = result.Pixels[i + 3];
        if (alpha != 255) {
            // Rounded a * c / 255, exact for every byte pair.
            for (int c = 0; c < 3; ++c) {
                const unsigned t = result.Pixels[i + c] * alpha + 128;
                result.Pixels[i + c] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
            }
        }
        result.Pixels[i + 3] = 255;
    }
    return result;
}

}  // namespace tavorin
