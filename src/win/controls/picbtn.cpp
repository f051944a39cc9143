// Picture buttons of the about box.
#include "controls/picbtn.h"
#include "controls/buttondraw.h"
#include "controls/graphics.h"
#include "pictures/gdicanvas.h"

namespace tavorin::win {

// Shows one of five pictures over the parent's background, chosen from the enabled state, up_ and
// the cursor position. Mouse messages change up_ and tracking_ and invalidate the window; the
// picture itself is picked at paint time. A click counts only when the press began here and the
// release falls inside.
TPicBtn::TPicBtn(TControl& parent) {
    SetCursor(crHandPoint);
    for (TPictureMan* p : {&picUp_, &picDown_, &picUpHighLight_, &picDownHighLight_, &picDisable_})
        p->OnPictureChange = [this](TPictureMan&) { Invalidate(); };
    WindowClass cls;
    cls.name = L"TPicBtn";
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPSIBLINGS);
    SetBounds(0, 0, 24, 24);
}

TPicBtn::~TPicBtn() {
    DestroyHandle();
}

const TPictureMan& TPicBtn::ShownPicture() const {
    if (!Enabled())
        return picDisable_;
    // The cursor is read at paint time.
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(Handle(), &pt);
    RECT r;
    ::GetClientRect(Handle(), &r);
    const bool inside = ::PtInRect(&r, pt) != FALSE;
    if (up_)
        return inside ? picUpHighLight_ : picUp_;
    return inside ? picDownHighLight_ : picDown_;
}

void TPicBtn::Paint(HDC dc) {
    PaintParentBackground(Handle(), dc);
    const TPictureMan& picture = ShownPicture();
    if (picture.IsEmpty())
        return;
    THdcCanvas canvas(dc);
    picture.Draw(canvas, 0, 0);
}

LRESULT TPicBtn::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Paint draws the parent's background itself, so erasing separately would only add
            // flicker.
            return 1;
        case WM_PAINT: {
            PaintDc dc(Handle());
            PaintAbortable([&] { Paint(dc.get()); });
            return 0;
        }
        case WM_LBUTTONDOWN:
        // The second press of a double click arrives as this message, so it must count as a normal
        // press.
        case WM_LBUTTONDBLCLK:
            up_ = false;
            ::SetCapture(Handle());
            Invalidate();
            return 0;
        case WM_LBUTTONUP: {
            // A release with no press before it must not click. The state is reset and capture
            // released before Click, so its handler finds the button up.
            bool wasDown = !up_;
            up_ = true;
            if (::GetCapture() == Handle())
                ::ReleaseCapture();
            Invalidate();
            // With the mouse captured, coordinates can be negative: a low word of 65531 must be
            // read as -5, which the cast to short does.
            POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            RECT r;
            ::GetClientRect(Handle(), &r);
            if (wasDown && ::PtInRect(&r, pt))
                Click();
            return 0;
        }
        case WM_MOUSEMOVE: {
            // Entering and leaving repaint it.
            POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            RECT r;
            ::GetClientRect(Handle(), &r);
            bool inside = ::PtInRect(&r, pt) != FALSE;
            // Repaints only when the cursor crosses the edge, not on each move. tracking_ serves
            // just for this; ShownPicture asks for the cursor itself.
            if (inside != tracking_) {
                tracking_ = inside;
                Invalidate();
            }
            if (inside) {
                // A TME_LEAVE request ends once WM_MOUSELEAVE is sent, so it is renewed while the
                // cursor is inside.
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
                ::TrackMouseEvent(&tme);
            }
            break;
        }
        case WM_MOUSELEAVE:
            tracking_ = false;
            Invalidate();
            return 0;
        case WM_ENABLE:
            Invalidate();
            break;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
