// A picture as rows of 32-bit pixels (blue, green, red, alpha bytes) for outline detection and cropping.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/graphic.h"
#include "pictures/pnggraphic.h"

namespace tavorin {

class TRGBAMap {
  public:
    // 0 when there are no rows.
    std::int32_t Width() const { return FHeight > 0 ? FWidth : 0; }
    std::int32_t Height() const { return FHeight; }

    // Rows of transparent black; sizes below 1 give an empty map, sizes beyond the picture bounds throw
    // ECodecError.
    void SetSize(std::int32_t width, std::int32_t height);
    // The graphic as drawn; the alpha comes from the PNG's own channel for PNGs of colour type 4 or 6 (whose
    // colours are then taken unblended), else it is 255.
    void LoadFromGraphic(const TGraphic& graphic);

    // Pixel value 0xAARRGGBB, as the four bytes blue, green, red, alpha read in memory order.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) const { return FPixels[Index(x, y)]; }
    void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t value) { FPixels[Index(x, y)] = value; }
    std::uint8_t Alpha(std::int32_t x, std::int32_t y) const { return static_cast<std::uint8_t>(Pixel(x, y) >> 24); }

    // A new RGB-with-alpha PNG of (right - left + 1) x (bottom - top + 1) pixels, copied from the map where the
    // rectangle lies inside it and transparent black elsewhere; null when the map is empty, right < left or
    // bottom < top.
    std::unique_ptr<TPngGraphic> Crop(std::int64_t left,
                                      std::int64_t top,
                                      std::int64_t right,
                                      std::int64_t bottom) const;

  private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(x);
    }

    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::vector<std::uint32_t> FPixels;
};

}  // namespace tavorin
