// Size bounds every picture decoder checks before it allocates pixels.
#pragma once

#include <cstdint>

namespace tavorin {

// Neither side of a decoded picture may exceed this.
constexpr std::int32_t kMaxPictureSide = 16384;

// Largest number of pixels a decoder may allocate (kMaxPictureSide squared unless lowered).
std::int64_t MaxPicturePixels();
// Lowers or restores the pixel bound; fuzz targets use a small one so a forged header stays cheap.
void SetMaxPicturePixels(std::int64_t pixels);

// Throws ECodecError unless 1 <= width, height <= kMaxPictureSide and width * height <= MaxPicturePixels().
void CheckPictureSize(std::int64_t width, std::int64_t height);

}  // namespace tavorin
