// The ready-made outlines the style editor offers, each with its size, pivot and hand length rules.
#pragma once

#include <cstdint>

#include "clock/clockstyle.h"
#include "clock/polypolygon.h"

namespace tavorin {

enum class TPredefinedShape { WholePicture, Default, Flower, Fire, Heart, Ellipse, Waterfall, WaveRect, RoundRect };

// Applies the shape to the style: its resizing, outline, pivot and needle size.
void ApplyPredefinedShape(TClockStyle& style, TPredefinedShape shape);

// The outlines themselves. Flower, Ellipse and RoundRect are built for the size given (Ellipse and RoundRect
// expect it odd already); Fire, Heart, Waterfall and WaveRect in their own coordinates, to be fitted.
TPolyPolygonRgn FlowerOutline(std::int32_t width, std::int32_t height);
TPolyPolygonRgn FireOutline();
TPolyPolygonRgn HeartOutline();
TPolyPolygonRgn EllipseOutline(std::int32_t width, std::int32_t height);
TPolyPolygonRgn WaterfallOutline();
TPolyPolygonRgn WaveRectOutline();
TPolyPolygonRgn RoundRectOutline(std::int32_t width, std::int32_t height);

}  // namespace tavorin
