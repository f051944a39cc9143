// The other zones' line: the bar's colours and font, a thin frame, the text centred and cut with an ellipsis
// when it does not fit.
#include "clock/zonesline.h"

#include "controls/graphics.h"
#include "handles.h"

namespace tavorin::win {

namespace {

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
    UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, color));
    SelectGuard select(dc, pen.get());
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

}  // namespace

TZonesLine::TZonesLine(TControl& parent) {
    SetParentColor(true);
    SetParentFont(true);
    WindowClass cls;
    cls.name = L"TZonesLine";
    CreateCustomChild(parent, cls, WS_CLIPSIBLINGS);
    SetBounds(0, 0, kDesignWidth, kDesignHeight);
}

TZonesLine::~TZonesLine() {
    DestroyHandle();
}

void TZonesLine::SetText(const std::wstring& text) {
    if (text == FText)
        return;
    FText = text;
    Invalidate();
}

void TZonesLine::Paint(HDC target) {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0)
        return;
    // Off screen first, like the bar, so the per-second change never flickers.
    UniqueMemoryDc dc(::CreateCompatibleDC(target));
    UniqueBitmap bitmap(::CreateCompatibleBitmap(target, w, h));
    SelectGuard selectBitmap(dc.get(), bitmap.get());
    FillSolid(dc.get(), client, ColorToRGB(Color()));
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    Line(dc.get(), 0, h - 1, 0, 0, shadow);
    Line(dc.get(), 0, 0, w - 1, 0, shadow);
    Line(dc.get(), w - 1, 0, w - 1, h - 1, highlight);
    Line(dc.get(), w - 1, h - 1, -1, h - 1, highlight);
    SelectGuard selectFont(dc.get(), Font().Handle());
    ::SetBkMode(dc.get(), TRANSPARENT);
    ::SetTextColor(dc.get(), ColorToRGB(Font().Color()));
    RECT text{2, 1, w - 2, h - 1};
    ::DrawTextW(dc.get(), FText.c_str(), static_cast<int>(FText.size()), &text,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::BitBlt(target, 0, 0, w, h, dc.get(), 0, 0, SRCCOPY);
}

LRESULT TZonesLine::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PaintDc paint(Handle());
            Paint(paint.get());
            return 0;
        }
        default:
            return TControl::HandleMessage(msg, wp, lp);
    }
}

}  // namespace tavorin::win
