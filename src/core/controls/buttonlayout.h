// Placement of a button's glyph and caption inside its content rectangle.
#pragma once

#include <cstdint>

#include "controls/kitgeometry.h"

namespace tavorin {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

struct TButtonLayoutInput {
    TIntRect Content;
    TIntSize Glyph;  // the glyph's extent; 0 by 0 without pictures
    TIntSize Text;   // the measured caption; 0 by 0 for an empty caption
    TButtonLayout Layout = blGlyphLeft;
    std::int32_t Margin = -1;  // -1 centres
    std::int32_t Spacing = 4;  // -1 spreads
    bool RightToLeft = false;  // right-aligned reading swaps left and right layouts
    TIntPoint PressOffset;     // (1, 1) while a moving button is pressed
};

struct TButtonLayoutResult {
    TIntPoint GlyphPos;
    TIntRect TextBounds;
};

// The width the caption is measured in: what the glyph leaves of the content, less 3.
std::int32_t ButtonCaptionMeasureWidth(std::int32_t contentWidth, std::int32_t glyphWidth);

TButtonLayoutResult ButtonLayout(const TButtonLayoutInput& in);

}  // namespace tavorin
