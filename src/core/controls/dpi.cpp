// Design units to display pixels.
#include "controls/dpi.h"

namespace tavorin {

namespace {

// a * b / c rounded half away from zero in 64 bits, so no product of window sizes and resolutions overflows.
std::int32_t MulDivRound(std::int32_t a, int b, int c) {
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    std::int64_t half = c / 2;
    std::int64_t q = p >= 0 ? (p + half) / c : -((-p + half) / c);
    return static_cast<std::int32_t>(q);
}

int Valid(int dpi) {
    return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

std::int32_t ScaleForDpi(std::int32_t value, int dpi) {
    return MulDivRound(value, Valid(dpi), kDesignDpi);
}

std::int32_t UnscaleForDpi(std::int32_t value, int dpi) {
    return MulDivRound(value, kDesignDpi, Valid(dpi));
}

std::int32_t RescaleDpi(std::int32_t value, int fromDpi, int toDpi) {
    return MulDivRound(value, Valid(toDpi), Valid(fromDpi));
}

// Edges are scaled, not the size, so neighbouring rectangles stay neighbours.
TIntRect ScaleForDpi(const TIntRect& r, int dpi) {
    return {ScaleForDpi(r.Left, dpi), ScaleForDpi(r.Top, dpi), ScaleForDpi(r.Right, dpi), ScaleForDpi(r.Bottom, dpi)};
}

TIntSize ScaleForDpi(const TIntSize& s, int dpi) {
    return {ScaleForDpi(s.Width, dpi), ScaleForDpi(s.Height, dpi)};
}

}  // namespace tavorin
