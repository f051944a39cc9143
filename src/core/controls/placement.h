// Placing forms: keeping a rectangle inside another and centring on a point.
#pragma once

#include "controls/kitgeometry.h"

namespace tavorin {

// Moves the control right when its left edge is left of the area, else left when its right edge is beyond
// the area's right; the same vertically. The size never changes.
TIntRect KeepInsideRect(const TIntRect& area, const TIntRect& control);

// The top-left corner that centres a size on a point, halving toward zero.
TIntPoint CentreOnPoint(TIntPoint point, TIntSize size);

}  // namespace tavorin
