// Window regions from outlines: applying an outline, the black-and-white outline bitmap, the union of children.
#pragma once
#include <windows.h>
#include "clock/polypolygon.h"
#include "handles.h"

namespace tavorin::win {

// A winding-filled poly-polygon region of the outline's drawable polygons; null when there are none.
UniqueRegion CreateOutlineRegion(const tavorin::TPolyPolygonRgn& outline);

// Hands the outline's region to the window, which then owns it, and redraws; with no polygons the window has no
// region and shows whole. Without a window the region is simply dropped.
void ApplyOutline(HWND window, const tavorin::TPolyPolygonRgn& outline);

// A 24-bit bitmap of the given size, black, with the outline filled white (winding rule, one poly-polygon call).
UniqueBitmap OutlineToBitmap(const tavorin::TPolyPolygonRgn& outline, int width, int height);

// The union of the window's visible children: each child's own window region moved to where the child sits, or
// its bounds when it has none. Owned by the caller.
UniqueRegion CombineChildRegions(HWND form);

}  // namespace tavorin::win
