// Finding a window outline in a picture's transparency: labelled opaque areas traced by an 8-neighbour walk.
#pragma once

#include "clock/polypolygon.h"
#include "clock/rgbamap.h"
#include "pictures/graphic.h"

namespace tavorin {

// One polygon per 4-connected area of pixels whose alpha exceeds the threshold: the outer boundary walked
// clockwise from the area's first pixel in row order. Polygons of fewer than 3 vertices are dropped, so a picture
// without such pixels gives no polygons.
TPolyPolygonRgn DetectOutline(const TRGBAMap& map, int threshold);
// The same on a graphic loaded into a TRGBAMap.
void DetectOutline(const TGraphic& graphic, int threshold, TPolyPolygonRgn& outline);

}  // namespace tavorin
