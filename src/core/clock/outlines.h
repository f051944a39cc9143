// The built-in nine-lobed outline and the fitting of a shape to the clock's size.
#pragma once

#include <cstdint>

#include "clock/polypolygon.h"

namespace tavorin {

constexpr int kDefaultOutlineVertices = 1800;

// One polygon of 1,800 vertices whose radius swings between 6/7 and 1 of the half size in nine lobes; the
// first vertex lies straight below the centre.
TPolyPolygonRgn DefaultOutline(std::int32_t width, std::int32_t height);

struct TFittedOutline {
    TPolyPolygonRgn Outline;
    TPoint Pivot;
    std::int32_t NeedleSize = 0;
};

// Maps the shape's bounding box onto 0..width x 0..height, and the pivot with it; the needle size scales by the
// smaller of the two factors.
TFittedOutline FitOutline(const TPolyPolygonRgn& shape,
                          TPoint pivot,
                          std::int32_t needleSize,
                          std::int32_t width,
                          std::int32_t height);

// Round half to even, saturated to the int32 range, as coordinates are stored.
std::int32_t RoundToInt32(double value);

}  // namespace tavorin
