// The built-in nine-lobed outline and the fitting of a shape to the clock's size.
#include "clock/outlines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/rounding.h"
#include "geo/lobewave.h"

namespace tavorin {

// Builds a lobed window outline for a given size and stretches shapes drawn in their own
// coordinates onto the clock. Both paths store coordinates through RoundToInt32, which rounds to
// 64 bits first and clamps afterwards, so 3e9 is stored as 2147483647 instead of wrapping.
// FitOutline measures the vertices with OutlineBounds and carries pivot and needle size along by
// the same factors.
std::int32_t RoundToInt32(double value) {
    const std::int64_t rounded = RoundHalfEven(value);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(rounded, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

TPolyPolygonRgn DefaultOutline(std::int32_t width, std::int32_t height) {
    TPolyPolygonRgn outline;
    outline.Counts = {kDefaultOutlineVertices};
    outline.Points.resize(kDefaultOutlineVertices);
    const double w = width, h = height;
    for (int i = 0; i < kDefaultOutlineVertices; ++i) {
        const double t = static_cast<double>(i) / kDefaultOutlineVertices * 2 * std::numbers::pi;
        const double f = (std::fabs(LobeWave(9 * t)) + 6) / 7;
        // The quarter turn puts vertex 0 below the centre, since y grows downwards: cos is then
        // about 0 and sin 1.
        const double a = t + std::numbers::pi / 2;
        outline.Points[i] = {RoundToInt32(std::cos(a) * f * w * 0.5) + width / 2,
                             RoundToInt32(std::sin(a) * h * 0.5 * f) + height / 2};
    }
    return outline;
}

TFittedOutline FitOutline(const TPolyPolygonRgn& shape,
                          TPoint pivot,
                          std::int32_t needleSize,
                          std::int32_t width,
                          std::int32_t height) {
    TFittedOutline fitted;
    fitted.Outline.Counts = shape.Counts;
    const TOutlineBounds box = OutlineBounds(shape);
    // A flat box would divide by zero; its one coordinate then maps to 0.
    const double spanX = box.Valid ? static_cast<double>(box.MaxX) - box.MinX : 0;
    const double spanY = box.Valid ? static_cast<double>(box.MaxY) - box.MinY : 0;
    auto mapX = [&](std::int32_t x) {
        return spanX > 0 ? RoundToInt32((static_cast<double>(x) - box.MinX) / spanX * width) : 0;
    };
    auto mapY = [&](std::int32_t y) {
        return spanY > 0 ? RoundToInt32((static_cast<double>(y) - box.MinY) / spanY * height) : 0;
    };
    fitted.Outline.Points.reserve(shape.Points.size());
    for (const TPoint& p : shape.Points)
        fitted.Outline.Points.push_back({mapX(p.X), mapY(p.Y)});
    // The pivot does not widen the box, so one outside the shape lands outside the fitted size.
    fitted.Pivot = {mapX(pivot.X), mapY(pivot.Y)};
    // A 250 x 250 shape with needle 100, fitted to 500 x 300, gives 200 and 120, so the needle
    // becomes 120; a shape flat in either direction gives 0.
    const std::int32_t byWidth = spanX > 0 ? RoundToInt32(needleSize / spanX * width) : 0;
    const std::int32_t byHeight = spanY > 0 ? RoundToInt32(needleSize / spanY * height) : 0;
    fitted.NeedleSize = std::min(byWidth, byHeight);
    return fitted;
}

}  // namespace tavorin
