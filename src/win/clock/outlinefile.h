// The outline text file of the style editor: saving it safely and reading it through its short path.
#pragma once
#include <string>
#include "clock/clockstyle.h"
#include "clock/polypolygon.h"

namespace tavorin::win {

// Writes the outline text through a temporary file that replaces the target only when complete.
void SaveOutlineText(const tavorin::TPolyPolygonRgn& outline, const std::wstring& path);

// Reads an outline text file; throws EStreamError when it cannot be read and EConvertError when it does not hold
// the numbers expected.
tavorin::TPolyPolygonRgn ReadOutlineText(const std::wstring& path);

// Reads the file and, when it was read whole and its counts fit its vertices (CheckOutlineCounts), sets it as the
// style's outline and reports the style as changed. On an error the style keeps its outline.
void LoadOutlineText(tavorin::TClockStyle& style, const std::wstring& path);

}  // namespace tavorin::win
