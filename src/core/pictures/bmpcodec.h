// Windows bitmap files: reading every kind GDI reads, writing 24- and 32-bit ones.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/dib.h"
#include "pictures/rgbaimage.h"

namespace tavorin {

struct TDecodedBmp {
    TDibInfo Info;
    TRGBAImage Image;
};

// True when the bytes start with "BM".
bool IsBmpSignature(std::span<const std::uint8_t> bytes);

// Throws ECodecError on damaged or unsupported files.
TDecodedBmp DecodeBmp(std::span<const std::uint8_t> bytes);

// A bottom-up BMP file with a 40-byte header; bitCount is 24 (alpha dropped) or 32 (alpha in the fourth byte).
std::vector<std::uint8_t> EncodeBmp(const TRGBAImage& image, int bitCount);

}  // namespace tavorin
