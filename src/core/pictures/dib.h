// Device-independent bitmaps as GDI reads them: header variants, palettes, bit fields and run-length data.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/rgbaimage.h"

namespace tavorin {

enum TDibCompression : std::uint32_t {
    dcRGB = 0,
    dcRLE8 = 1,
    dcRLE4 = 2,
    dcBitFields = 3,
    dcAlphaBitFields = 6,
};

struct TDibInfo {
    std::uint32_t HeaderSize = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;  // always positive; TopDown tells the row order
    bool TopDown = false;
    std::uint16_t BitCount = 0;
    std::uint32_t Compression = dcRGB;
    // Colour table as 0x00RRGGBB; empty above 8 bits per pixel.
    std::vector<std::uint32_t> Palette;
    // Red, green, blue, alpha masks of 16- and 32-bit pixels (alpha 0 when the format has none).
    std::uint32_t Masks[4] = {};
    // Offset of the first byte after the header, the masks and the colour table.
    std::size_t PixelOffset = 0;

    // Bytes of one stored row, padded to four bytes.
    std::uint64_t Stride() const { return (static_cast<std::uint64_t>(Width) * BitCount + 31) / 32 * 4; }
};

// Reads the header that starts the bytes (a core, info, V4 or V5 header with its masks and colour table).
// When heightOverride is not 0 it replaces the stored height, as icons store twice the picture's height.
// Throws ECodecError on unsupported or damaged headers and on sizes beyond the picture bounds.
TDibInfo ParseDibHeader(std::span<const std::uint8_t> dib, std::int32_t heightOverride = 0);

// Decodes the pixel data that starts at the bytes given. Alpha is 255 except for formats with an alpha mask.
// Pixels that run-length data never reaches stay opaque black, as on a fresh bitmap.
TRGBAImage DecodeDibPixels(const TDibInfo& info, std::span<const std::uint8_t> data);

}  // namespace tavorin
