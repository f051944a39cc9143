// Decoded pixels: rows top to bottom, each pixel red, green, blue, alpha bytes, alpha not premultiplied.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin {

struct TRGBAImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint8_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint8_t* Row(std::int32_t y) { return Pixels.data() + static_cast<std::size_t>(y) * Width * 4; }
    const std::uint8_t* Row(std::int32_t y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width * 4; }
    std::uint8_t* At(std::int32_t x, std::int32_t y) { return Row(y) + static_cast<std::size_t>(x) * 4; }
    const std::uint8_t* At(std::int32_t x, std::int32_t y) const { return Row(y) + static_cast<std::size_t>(x) * 4; }

    // A picture of the given size filled with transparent black; the size is checked against the picture bounds.
    static TRGBAImage Create(std::int32_t width, std::int32_t height);
};

// Every pixel blended over opaque black, as drawing onto a fresh bitmap shows it; the alpha becomes 255.
TRGBAImage CompositeOverBlack(const TRGBAImage& image);

}  // namespace tavorin
