// The clock face of the style editor.
#include "editorclock.h"

#include "clock/region.h"
#include "clock/stylefile.h"
#include "pictures/gdicanvas.h"

namespace tavorin::win {

// A child window that paints a clock style's background picture, optionally with a ring round the
// pivot, and follows each change of the style it owns. The window is created first because the
// style's callbacks resize, reshape and repaint it. They are connected before the default style is
// loaded, so that changes made by loading reach the window too. Later edits made through Style()
// take the same path: the style fires a callback, and the window adjusts.
TEditorClock::TEditorClock(TControl& parent) {
    WindowClass cls;
    cls.name = L"TClock";
    cls.style = CS_DBLCLKS;
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPSIBLINGS);
    FollowStyle();
    LoadDefaultStyle(FStyle);
}

TEditorClock::~TEditorClock() {
    // The window goes first, while the style that Paint reads still exists.
    DestroyHandle();
}

void TEditorClock::FollowStyle() {
    FStyle.OnResize = [this](tavorin::TClockStyle& s) {
        // The window takes its new size before the host is told, so the host can measure it in its
        // handler.
        SetBounds(0, 0, s.Width(), s.Height());
        if (OnResize)
            OnResize(*this);
    };
    FStyle.OnGeometryChanged = [this](tavorin::TClockStyle&) { Invalidate(); };
    FStyle.OnColorsChanged = [this](tavorin::TClockStyle&) { Invalidate(); };
    FStyle.OnOutlineChanged = [this](tavorin::TClockStyle& s) { ApplyOutline(Handle(), s.Outline()); };
    FStyle.OnSkinChanged = [this](tavorin::TClockStyle& s) {
        ApplyOutline(Handle(), s.Outline());
        Invalidate();
    };
    FStyle.Picture().OnPictureChange = [this](tavorin::TPictureMan&) { Invalidate(); };
    // Callbacks report changes only; this applies the size the style already has.
    SetBounds(0, 0, FStyle.Width(), FStyle.Height());
}

void TEditorClock::SetDateTime(double value) {
    FDateTime = value;
    Invalidate();
}

void TEditorClock::SetCircle(bool on) {
    FCircle = on;
    Invalidate();
}

LRESULT TEditorClock::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Paint blackens the whole client itself, so erasing first would only flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(Handle(), &ps);
            Paint(dc);
            ::EndPaint(Handle(), &ps);
            return 0;
        }
    }
    return TControl::HandleMessage(msg, wp, lp);
}

void TEditorClock::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    THdcCanvas canvas(dc);
    // Bottom-aligned: in a client 300 high, a picture 200 high starts at 100, below a black band,
    // and one 400 high starts at -100 and loses its top.
    FStyle.Picture().Draw(canvas, 0, client.bottom - FStyle.Picture().Height());
    if (!FCircle)
        return;
    // The ring from 0.95 to 1.05 hand lengths round the pivot shows where the hands reach.
    const int n = FStyle.NeedleSize();
    // The pen is centred on the radius, so a tenth of it spans 0.95 to 1.05: a radius of 100 gives
    // a pen of 10. Radii below 20 get a width of 1.
    const int width = n / 10 > 1 ? n / 10 : 1;
    UniqueGdiObject pen(::CreatePen(PS_SOLID, width, RGB(128, 128, 128)));
    HGDIOBJ oldPen = ::SelectObject(dc, pen.get());
    // The hollow brush keeps the picture visible inside the ring.
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    // Ellipse leaves out its right and bottom edges, hence the + 1 that keeps the ring symmetric
    // about the pivot.
    const int cx = FStyle.CenterX(), cy = FStyle.CenterY();
    ::Ellipse(dc, cx - n, cy - n, cx + n + 1, cy + n + 1);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
}

}  // namespace tavorin::win
