// Kit drawing helpers.
#include "controls/graphics.h"
#include <uxtheme.h>
#include <string>
#include "hgeneral.h"

namespace tavorin::win {

// Turns kit colours into GDI colours and draws fills, gradients, text and the parent's background
// into a given DC. FillSolid and PaintParentBackground put back the background colour and the
// viewport origin they change, so callers can go on using the DC.
COLORREF ColorToRGB(TColor color) {
    // The low byte of a system colour is the index GetSysColor expects.
    if (IsSystemColor(color))
        return ::GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0x00FFFFFF);
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    // ETO_OPAQUE with no text fills the rectangle in the background colour, which saves creating a
    // brush.
    COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void FillVerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    static const TWindowsVersion version = QueryWindowsVersion();
    if (top == bottom || version == wvWin95 || version == wvWinNT4) {
        FillSolid(dc, r, ColorToRGB(AverageColor(top, bottom)));
        return;
    }
    TRIVERTEX v[2] = {};
    v[0].x = r.left;
    v[0].y = r.top;
    // Vertex colours have 16 bits per channel, so the 8-bit value moves to the high byte: 0x80
    // becomes 0x8000.
    v[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
    v[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
    v[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
    v[1].x = r.right;
    v[1].y = r.bottom;
    v[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
    v[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
    v[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
    // Names the two vertices by index: upper left and lower right corner.
    GRADIENT_RECT g{0, 1};
    ::GdiGradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

SIZE MeasureText(HDC dc, std::wstring_view text, UINT flags, int maxWidth) {
    RECT r{0, 0, maxWidth, 0};
    std::wstring copy(text);
    ::DrawTextW(dc, copy.c_str(), static_cast<int>(copy.size()), &r, flags | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void DrawTextIn(HDC dc, std::wstring_view text, RECT r, UINT flags) {
    std::wstring copy(text);
    ::DrawTextW(dc, copy.c_str(), static_cast<int>(copy.size()), &r, flags);
}

void PaintParentBackground(HWND child, HDC dc) {
    HWND parent = ::GetParent(child);
    if (!parent)
        return;
    // For a child at (10, 20) in its parent, the viewport moves by (-10, -20), so the parent's
    // point (10, 20) lands on the child's (0, 0).
    POINT origin{0, 0};
    ::MapWindowPoints(child, parent, &origin, 1);
    POINT old;
    ::OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    ::SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ::SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

bool VisualStylesActive() {
    // The first call asks about the system, the second about this program; styles can be on for
    // one and off for the other.
    return ::IsThemeActive() && ::IsAppThemed();
}

}  // namespace tavorin::win
