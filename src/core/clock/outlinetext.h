// The outline text file: polygon count, vertex counts, vertex total and coordinates, each line with a comment.
#pragma once

#include <string>
#include <string_view>

#include "clock/polypolygon.h"

namespace tavorin {

// Four lines ended by CR LF, numbers in decimal, each line followed by its comment.
std::string FormatOutlineText(const TPolyPolygonRgn& outline);

// Reads the polygon count (rest of its line skipped), that many vertex counts (rest of line skipped), the vertex
// total (rest of line skipped) and that many coordinate pairs; numbers may cross line breaks and anything after
// the numbers of a line is ignored. Text that does not hold a number where one is expected, ends early or gives a
// negative or impossible count throws EConvertError.
TPolyPolygonRgn ParseOutlineText(std::string_view text);

// Throws EConvertError, saying why, when the polygons' vertex counts cannot be taken from the vertices the file
// lists (a negative count, or more vertices needed in all than listed): such a shape would show as nothing at all.
// Vertices beyond the last polygon are allowed; they are kept and never drawn.
void CheckOutlineCounts(const TPolyPolygonRgn& outline);

}  // namespace tavorin
