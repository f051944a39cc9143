// Integer points, sizes and rectangles of the control kit's layout arithmetic.
#pragma once

#include <cstdint>

namespace tavorin {

struct TIntPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TIntPoint&, const TIntPoint&) = default;
};

struct TIntSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TIntSize&, const TIntSize&) = default;
};

// Right and bottom are exclusive, as window rectangles are.
struct TIntRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    static TIntRect FromBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
        return {left, top, left + width, top + height};
    }
    friend bool operator==(const TIntRect&, const TIntRect&) = default;
};

}  // namespace tavorin
