// Form placement arithmetic.
#include "controls/placement.h"

namespace tavorin {

TIntRect KeepInsideRect(const TIntRect& area, const TIntRect& c) {
    TIntRect r = c;
    std::int32_t dx = 0, dy = 0;
    // At most one edge per axis sets the shift, the left or top edge being tested first. In an
    // area of 0..100 a control at 95..115 gets dx = -15 and lands on 80..100.
    if (r.Left < area.Left)
        dx = area.Left - r.Left;
    else if (r.Right > area.Right)
        dx = area.Right - r.Right;
    if (r.Top < area.Top)
        dy = area.Top - r.Top;
    else if (r.Bottom > area.Bottom)
        dy = area.Bottom - r.Bottom;
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

TIntPoint CentreOnPoint(TIntPoint point, TIntSize size) {
    return {point.X - size.Width / 2, point.Y - size.Height / 2};
}

}  // namespace tavorin
