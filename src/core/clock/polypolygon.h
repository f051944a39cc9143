// A window outline: the vertex count of each polygon and the vertices of all polygons one after another.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

using TPoints = std::vector<TPoint>;

struct TPolyPolygonRgn {
    std::vector<std::int32_t> Counts;
    TPoints Points;

    friend bool operator==(const TPolyPolygonRgn&, const TPolyPolygonRgn&) = default;
};

struct TOutlineBounds {
    bool Valid = false;  // false when there are no vertices
    std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// The bounding box of every vertex.
TOutlineBounds OutlineBounds(const TPolyPolygonRgn& outline);

// The polygons that can be handed to a region call: the counts are read in order while they fit into the
// vertices, and polygons of fewer than three vertices (which enclose nothing) are left out. Files may carry
// counts that do not match their vertices; this keeps such an outline from reading beyond its vertices.
TPolyPolygonRgn DrawableOutline(const TPolyPolygonRgn& outline);

}  // namespace tavorin
