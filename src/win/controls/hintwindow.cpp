// Hint window: size from the wrapped text, region of top band and inset body, gradient frame painting.
#include "controls/hintwindow.h"
#include "controls/dropshadow.h"
#include "controls/graphics.h"
#include "controls/hintlayout.h"
#include "controls/screen.h"
#include "controls/windowdpi.h"

namespace tavorin::win {

// Shows hint text in a topmost popup that takes neither activation nor the mouse. A caller
// measures with CalcHintRect, places the rectangle and passes it to ActivateHint, which sets the
// text, moves and shows the window, and paints it at once. activating_ is up in between and holds
// back both the resizing in SetCaption and the drawing. The shape and the painting follow layout
// functions fed with the window's size and the system DPI.
TZorvoCustomHintWindow::TZorvoCustomHintWindow() {
    SetColor(clWhite);
    Font().Assign(Screen().HintFont());
    WindowClass cls;
    cls.name = L"TZorvoHintWindow";
    // CS_SAVEBITS lets the system keep the covered pixels, so hiding the hint need not make the
    // windows beneath repaint.
    cls.style = CS_SAVEBITS | DropShadowClassStyle();
    WindowParams p;
    p.style = WS_POPUP;
    p.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    p.x = p.y = 0;
    // A placeholder size; ActivateHint or SetCaption gives the real one.
    p.width = p.height = 1;
    CreateHandle(cls, p);
}

TZorvoCustomHintWindow::~TZorvoCustomHintWindow() {
    DestroyHandle();
}

UINT TZorvoCustomHintWindow::TextFlags() const {
    // DT_NOPREFIX shows ampersands as they are instead of underlining the next letter.
    UINT flags = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT;
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    if (UseRightToLeftAlignment())
        flags = (flags & ~DT_LEFT) | DT_RIGHT;
    return flags;
}

int TZorvoCustomHintWindow::HintDpi() const {
    return hintDpi_ > 0 ? hintDpi_ : SystemDpi();
}

RECT TZorvoCustomHintWindow::CalcHintRect(int maxWidth, const std::wstring& text) {
    WindowDc dc(Handle());
    TFont hintFont(Screen().HintFont());
    hintFont.SetPixelsPerInch(HintDpi());
    SelectGuard font(dc.get(), hintFont.Handle());
    SIZE s = MeasureText(dc.get(), text, TextFlags(), HintTextWidthLimit(maxWidth, HintDpi()));
    TIntSize w = HintWindowSize({s.cx, s.cy}, HintDpi());
    return RECT{0, 0, w.Width, w.Height};
}

void TZorvoCustomHintWindow::SetCaption(const std::wstring& text) {
    if (text == text_)
        return;
    text_ = text;
    // During ActivateHint the caller's rectangle decides the size, so the text is not measured
    // again.
    if (!activating_) {
        RECT r = CalcHintRect(Screen().Width(), text);
        ::SetWindowPos(Handle(), nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate();
}

void TZorvoCustomHintWindow::ActivateHint(RECT rect, const std::wstring& text) {
    activating_ = true;
    Font().Assign(Screen().HintFont());
    Font().SetPixelsPerInch(HintDpi());
    SetCaption(text);
    ::SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    activating_ = false;
    ::InvalidateRect(Handle(), nullptr, TRUE);
    ::UpdateWindow(Handle());
}

void TZorvoCustomHintWindow::ReleaseHint() {
    // Only hidden, so the same window serves the next hint.
    if (HandleAllocated())
        ::ShowWindow(Handle(), SW_HIDE);
}

bool TZorvoCustomHintWindow::Showing() const {
    return HandleAllocated() && ::IsWindowVisible(Handle());
}

void TZorvoCustomHintWindow::UpdateRegion() {
    RECT r;
    ::GetWindowRect(Handle(), &r);
    SIZE size{r.right - r.left, r.bottom - r.top};
    if (size.cx == regionSize_.cx && size.cy == regionSize_.cy)
        return;
    regionSize_ = size;
    UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    for (const TIntRect& part : HintRegionRects({size.cx, size.cy}, HintDpi())) {
        UniqueRegion piece(::CreateRectRgn(part.Left, part.Top, part.Right, part.Bottom));
        ::CombineRgn(region.get(), region.get(), piece.get(), RGN_OR);
    }
    // The window owns the region from here on.
    if (::SetWindowRgn(Handle(), region.get(), TRUE))
        region.release();
}

void TZorvoCustomHintWindow::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(Handle(), &client);
    THintPaint plan = HintPaintPlan({client.right, client.bottom}, HintDpi());
    for (const THintBand& band : plan.Bands) {
        RECT upper{band.Rect.Left, band.Rect.Top, band.Rect.Right, band.SplitY};
        RECT lower{band.Rect.Left, band.SplitY, band.Rect.Right, band.Rect.Bottom};
        FillVerticalGradient(dc, upper, ColorToRGB(band.Top), ColorToRGB(band.Middle));
        FillVerticalGradient(dc, lower, ColorToRGB(band.Middle), ColorToRGB(band.Bottom));
    }
    FillSolid(dc, ToRECT(plan.Body), ColorToRGB(clWindow));
    FillSolid(dc, ToRECT(plan.LeftLine), ColorToRGB(clSilver));
    FillSolid(dc, ToRECT(plan.RightLine), ColorToRGB(clSilver));
    SelectGuard font(dc, Screen().HintFont().Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(Screen().HintFont().Color()));
    DrawTextIn(dc, text_, ToRECT(plan.Text), TextFlags());
}

LRESULT TZorvoCustomHintWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Claims the background as erased, which avoids a flash before Paint fills it.
            return 1;
        case WM_PAINT: {
            // Constructed even while activating, because BeginPaint validates the window; without
            // it WM_PAINT would keep coming.
            PaintDc dc(Handle());
            if (!activating_)
                Paint(dc.get());
            return 0;
        }
        case WM_NCHITTEST:
            // Lets the mouse through to the program's window below, so the hint does not cover the
            // control it describes.
            return HTTRANSPARENT;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
