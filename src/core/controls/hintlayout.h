// Size, outline and painting plan of the kit's hint window.
#pragma once
// Lengths are pixels at dpi (frame widths and insets are 96-DPI values scaled).

#include <cstdint>
#include <vector>

#include "controls/colors.h"
#include "controls/kitgeometry.h"

namespace tavorin {

// The width the hint text is wrapped in.
std::int32_t HintTextWidthLimit(std::int32_t maxWidth, int dpi = 96);
// The window around a text of this size.
TIntSize HintWindowSize(TIntSize text, int dpi = 96);

// The window's region: the full-width top band and the body inset at both sides.
std::vector<TIntRect> HintRegionRects(TIntSize window, int dpi = 96);

// A vertical gradient Top -> Middle over the first third of Rect and Middle -> Bottom below it.
struct THintBand {
    TIntRect Rect;
    TColor Top = 0, Middle = 0, Bottom = 0;
    std::int32_t SplitY = 0;  // where the first gradient ends
};

struct THintPaint {
    std::vector<THintBand> Bands;  // corners, top middle, bottom band
    TIntRect Body;                 // filled with the window colour
    TIntRect LeftLine, RightLine;  // one pixel wide, silver
    TIntRect Text;
};

THintPaint HintPaintPlan(TIntSize window, int dpi = 96);

}  // namespace tavorin
