// Saving the clock face as a PNG with alpha: the background picture at the clock's size, transparent outside
// a mask region.
#pragma once
#include <windows.h>
#include <string>
#include "clock/clockstyle.h"
#include "handles.h"

namespace tavorin::win {

// A copy of the window's region in its window coordinates; null when the window has none (it shows whole).
UniqueRegion CopyWindowRegion(HWND window);

// The circle of radius NeedleSize round the pivot.
UniqueRegion NeedleCircleRegion(const tavorin::TClockStyle& style);

// Writes the face of width x height pixels: opaque where (column, row) lies in the mask, alpha 0 elsewhere; a
// null mask keeps every pixel. Nothing is written when a side is 0 or less. The file is replaced only when
// complete.
void SaveClockFacePng(const tavorin::TClockStyle& style, HRGN mask, const std::wstring& path);

}  // namespace tavorin::win
