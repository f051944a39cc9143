// RGB byte triples: grabbed frame-buffer pictures and background buffers, rows bottom-up as OpenGL reads them.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin {

struct TRGBByte {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};
static_assert(sizeof(TRGBByte) == 3, "pixels are handed to OpenGL as packed RGB bytes");

inline bool operator==(const TRGBByte& a, const TRGBByte& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

using TRGBByteArray = std::vector<TRGBByte>;

}  // namespace tavorin
