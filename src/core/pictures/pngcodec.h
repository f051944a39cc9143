// PNG decoding to RGBA (every colour type, bit depth and interlacing libpng reads) and PNG encoding on libpng.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/rgbaimage.h"

namespace tavorin {

// PNG colour types as the file's header gives them.
enum TPngColorType : std::uint8_t {
    pctGray = 0,
    pctRGB = 2,
    pctPalette = 3,
    pctGrayAlpha = 4,
    pctRGBAlpha = 6,
};

struct TPngHeader {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint8_t BitDepth = 0;
    std::uint8_t ColorType = 0;
    bool Interlaced = false;
};

struct TDecodedPng {
    TPngHeader Header;
    // Samples scaled to 8 bits, palettes and transparency chunks expanded, grey turned into RGB; gamma is not
    // applied. The alpha is the file's alpha channel or its transparency chunk, else 255.
    TRGBAImage Image;
};

// True when the bytes start with the PNG signature.
bool IsPngSignature(std::span<const std::uint8_t> bytes);

// Throws ECodecError with libpng's message on damaged data and on pictures beyond the size bounds.
TDecodedPng DecodePng(std::span<const std::uint8_t> bytes);

// An 8-bit RGB-with-alpha PNG of the picture. Throws ECodecError.
std::vector<std::uint8_t> EncodePng(const TRGBAImage& image);

}  // namespace tavorin
