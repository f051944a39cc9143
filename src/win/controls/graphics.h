// Drawing helpers of the kit: colours, rectangles, gradients, text measuring, parent backgrounds.
#pragma once
#include <windows.h>
#include <string_view>
#include "controls/colors.h"
#include "controls/kitgeometry.h"

namespace tavorin::win {

COLORREF ColorToRGB(TColor color);
inline RECT ToRECT(const TIntRect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}
inline TIntRect ToIntRect(const RECT& r) {
    return TIntRect{r.left, r.top, r.right, r.bottom};
}

void FillSolid(HDC dc, const RECT& r, COLORREF color);
// A vertical gradient with the system's gradient fill; on Windows 95, NT 4 and for equal colours a flat fill
// with the per-channel average.
void FillVerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom);

// DrawText's measuring: the size the text takes with these flags, wrapped in maxWidth when DT_WORDBREAK is set.
SIZE MeasureText(HDC dc, std::wstring_view text, UINT flags, int maxWidth = 0);
void DrawTextIn(HDC dc, std::wstring_view text, RECT r, UINT flags);

// Paints what the parent shows behind the child into the child's DC (for see-through controls).
void PaintParentBackground(HWND child, HDC dc);

// True when the program draws with visual styles.
bool VisualStylesActive();

}  // namespace tavorin::win
