// A window outline: the vertex count of each polygon and the vertices of all polygons one after another.
#include "clock/polypolygon.h"

#include <algorithm>

namespace tavorin {

// Measures an outline from its first vertex onwards and copies out its usable polygons, each in
// one pass that leaves the input unchanged.
TOutlineBounds OutlineBounds(const TPolyPolygonRgn& outline) {
    TOutlineBounds bounds;
    if (outline.Points.empty())
        return bounds;
    bounds.Valid = true;
    bounds.MinX = bounds.MaxX = outline.Points.front().X;
    bounds.MinY = bounds.MaxY = outline.Points.front().Y;
    for (const TPoint& p : outline.Points) {
        bounds.MinX = std::min(bounds.MinX, p.X);
        bounds.MaxX = std::max(bounds.MaxX, p.X);
        bounds.MinY = std::min(bounds.MinY, p.Y);
        bounds.MaxY = std::max(bounds.MaxY, p.Y);
    }
    return bounds;
}

TPolyPolygonRgn DrawableOutline(const TPolyPolygonRgn& outline) {
    TPolyPolygonRgn result;
    std::size_t used = 0;
    for (const std::int32_t count : outline.Counts) {
        // used never exceeds the vertex count, so the unsigned subtraction cannot wrap. A bad
        // count ends the loop because the start of later polygons depends on it.
        if (count < 0 || static_cast<std::size_t>(count) > outline.Points.size() - used)
            break;
        if (count >= 3) {
            result.Counts.push_back(count);
            result.Points.insert(result.Points.end(), outline.Points.begin() + used,
                                 outline.Points.begin() + used + count);
        }
        // Skipped polygons still use up their vertices: counts 4, 2, 3 over 9 vertices keep
        // vertices 0..3 and 6..8.
        used += count;
    }
    return result;
}

}  // namespace tavorin
