// Speed buttons: pressing and grouping, themed and classic drawing.
#include "controls/speedbutton.h"
#include <uxtheme.h>
#include <vsstyle.h>
#include "controls/button.h"
#include "controls/graphics.h"

namespace tavorin::win {

// Turns mouse messages into a pressed look, an optional lasting down state and a click, and draws
// the result itself. down_ is the lasting state of a grouped button, while state_ is the look that
// Paint draws. A press captures the mouse and sets dragging_; the button-up goes to Release, which
// toggles a grouped button through SetDown and runs Click if the mouse is still inside. Paint also
// moves state_ into and out of bsDisabled, so that state follows the window only once it is
// painted.
TZorvoSpeedButton::TZorvoSpeedButton(TControl& parent) {
    SetParentColor(true);
    SetCursor(crHandPoint);
    glyph_.OnChange = [this](TPictureGlyph&) { Invalidate(); };
    WindowClass cls;
    cls.name = L"TZorvoSpeedButton";
    // Makes the second press of a double-click arrive as WM_LBUTTONDBLCLK, which HandleMessage
    // treats like any other press.
    cls.style = CS_DBLCLKS;
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPSIBLINGS);
    SetBounds(0, 0, 23, 22);
}

TZorvoSpeedButton::~TZorvoSpeedButton() {
    DestroyHandle();
}

void TZorvoSpeedButton::SetCaption(const std::wstring& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    Invalidate();
}

void TZorvoSpeedButton::SetGlyphMoving(bool on) {
    if (on == glyphMoving_)
        return;
    glyphMoving_ = on;
    Invalidate();
}

void TZorvoSpeedButton::SetLayout(TButtonLayout layout) {
    if (layout == layout_)
        return;
    layout_ = layout;
    Invalidate();
}

void TZorvoSpeedButton::SetMargin(int margin) {
    if (margin == margin_)
        return;
    margin_ = margin;
    Invalidate();
}

void TZorvoSpeedButton::SetSpacing(int spacing) {
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    Invalidate();
}

void TZorvoSpeedButton::SetFlat(bool on) {
    if (on == flat_)
        return;
    flat_ = on;
    Invalidate();
}

void TZorvoSpeedButton::SetTransparent(bool on) {
    if (on == transparent_)
        return;
    transparent_ = on;
    Invalidate();
}

void TZorvoSpeedButton::SetDown(bool on) {
    // A button outside a group has no lasting down state, so a request for it is turned into up.
    if (groupIndex_ == 0)
        on = false;
    if (on == down_)
        return;
    if (down_ && !on && !allowAllUp_)
        return;  // the last button down of a group stays down
    down_ = on;
    if (on) {
        if (state_ == bsUp)
            Invalidate();
        state_ = bsExclusive;
        // Needs down_ already set, since UpdateExclusive returns at once for a button that is up.
        UpdateExclusive();
    } else {
        state_ = bsUp;
    }
    Invalidate();
}

// The other buttons of the group go up.
void TZorvoSpeedButton::UpdateExclusive() {
    if (groupIndex_ == 0 || !down_)
        return;
    for (TControl* c : ControlsInside(ParentHandle()))
        if (auto* b = dynamic_cast<TZorvoSpeedButton*>(c);
            b && b != this && b->ParentHandle() == ParentHandle() && b->groupIndex_ == groupIndex_ && b->down_) {
            // Written directly, because SetDown(false) would refuse while this button's
            // allowAllUp_ is off.
            b->down_ = false;
            b->state_ = bsUp;
            b->Invalidate();
        }
}

bool TZorvoSpeedButton::DialogChar(wchar_t key) {
    HWND parent = ParentHandle();
    if (!IsAccel(key, caption_) || !Enabled() || !Visible() || !parent || !::IsWindowVisible(parent))
        return false;
    // Runs the click alone; down_ and state_ are not toggled here as they are after a mouse press.
    Click();
    return true;
}

void TZorvoSpeedButton::Release(bool inside) {
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and its handler would take a set flag for an interrupted press.
    dragging_ = false;
    if (::GetCapture() == Handle())
        ::ReleaseCapture();
    if (groupIndex_ == 0) {
        state_ = bsUp;
    } else if (inside) {
        bool wasDown = down_;
        SetDown(!down_);
        // SetDown may refuse: with down_ true and allowAllUp_ off, down_ stays true, and the look
        // is set back to bsExclusive here.
        if (wasDown == down_)
            state_ = down_ ? bsExclusive : bsUp;
    } else {
        // Let go outside the button, the press toggles nothing and the look returns to the lasting
        // state.
        state_ = down_ ? bsExclusive : bsUp;
    }
    Invalidate();
    // Comes last, so a click handler already sees the new Down and State.
    if (inside)
        Click();
}

void TZorvoSpeedButton::Paint(HDC dc) {
    // A button that comes back from disabled shows exclusive when it is down in a group.
    if (!Enabled()) {
        state_ = bsDisabled;
        // Drops a press in progress, so a later button-up no longer counts as a click.
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = (down_ && groupIndex_ != 0) ? bsExclusive : bsUp;
    }
    RECT r;
    ::GetClientRect(Handle(), &r);
    const bool pressed = state_ == bsDown || state_ == bsExclusive;
    TButtonContent content;
    content.caption = caption_;
    content.state = state_;
    content.layout = layout_;
    content.margin = margin_;
    content.spacing = spacing_;
    content.textColor = Font().Color();

    // Themed while visual styles are on and the window has not been taken out of them.
    if (HTHEME theme = VisualStylesActive() ? ::OpenThemeData(Handle(), flat_ ? L"TOOLBAR" : L"BUTTON") : nullptr) {
        PaintParentBackground(Handle(), dc);
        int part = flat_ ? TP_BUTTON : BP_PUSHBUTTON;
        // The order of the tests decides: disabled wins over pressed, and pressed over hot.
        int s = !Enabled()        ? (flat_ ? TS_DISABLED : PBS_DISABLED)
                : pressed         ? (flat_ ? TS_PRESSED : PBS_PRESSED)
                : mouseInControl_ ? (flat_ ? TS_HOT : PBS_HOT)
                                  : (flat_ ? TS_NORMAL : PBS_NORMAL);
        ::DrawThemeBackground(theme, dc, part, s, &r, nullptr);
        RECT inner = r;
        ::GetThemeBackgroundContentRect(theme, dc, part, s, &r, &inner);
        ::CloseThemeData(theme);
        r = inner;
        if (glyphMoving_ && pressed) {
            content.offset = {1, 1};
            if (flat_)
                content.textColor = clHighlightText;
        }
    } else {
        if (flat_) {
            // A windowless button would show its parent through; this one paints the parent's background.
            if (transparent_)
                PaintParentBackground(Handle(), dc);
            // A flat button at rest gets no edge; it appears only when pressed or under the mouse.
            if (pressed || (mouseInControl_ && Enabled()))
                ::DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                           BF_RECT | (transparent_ ? 0 : BF_MIDDLE));
            else if (!transparent_)
                FillSolid(dc, r, ColorToRGB(Color()));
            ::InflateRect(&r, -1, -1);
        } else {
            ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0));
        }
        // The dither pattern marks a button held down by its group; a flat one loses it while the
        // mouse is over it.
        if (state_ == bsExclusive && (!flat_ || !mouseInControl_))
            ::FillRect(dc, &r, DitherBrush());
        if (pressed && glyphMoving_)
            content.offset = {1, 1};
    }
    // Drawn last, over the background, in the rectangle that the branches above have shrunk to lie
    // inside the border.
    DrawButtonContent(dc, *this, r, content);
}

LRESULT TZorvoSpeedButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Reports the background as erased; Paint draws it, so erasing first would only cause
            // flicker.
            return 1;
        case WM_PAINT: {
            PaintDc dc(Handle());
            PaintAbortable([&] { Paint(dc.get()); });
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintAbortable([&] { Paint(reinterpret_cast<HDC>(wp)); });
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (Enabled()) {
                dragging_ = true;
                ::SetCapture(Handle());
                // A grouped button that is already down keeps its exclusive look while held.
                if (!down_)
                    state_ = bsDown;
                Invalidate();
            }
            return 0;
        case WM_LBUTTONUP:
            if (dragging_) {
                // With the mouse captured the point can lie left of or above the button; the cast
                // to short turns a low word of 65531 into -5.
                POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                RECT r;
                ::GetClientRect(Handle(), &r);
                Release(::PtInRect(&r, pt) != FALSE);
            }
            return 0;
        case WM_MOUSEMOVE: {
            if (!mouseInControl_) {
                mouseInControl_ = true;
                // One request yields one WM_MOUSELEAVE, so it is repeated at each entry, when
                // mouseInControl_ turns true again.
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
                ::TrackMouseEvent(&tme);
                Invalidate();
            }
            if (dragging_) {
                // Pressed look only while the mouse is over the held button.
                POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                RECT r;
                ::GetClientRect(Handle(), &r);
                TButtonState want = ::PtInRect(&r, pt) ? (down_ ? bsExclusive : bsDown) : (down_ ? bsExclusive : bsUp);
                if (want != state_) {
                    state_ = want;
                    Invalidate();
                }
            }
            break;
        }
        case WM_MOUSELEAVE:
            mouseInControl_ = false;
            Invalidate();
            return 0;
        case WM_CAPTURECHANGED:
            // lp is the window that gains the capture. Losing it to another one ends the press
            // without a toggle or a click.
            if (dragging_ && reinterpret_cast<HWND>(lp) != Handle()) {
                dragging_ = false;
                state_ = down_ ? bsExclusive : bsUp;
                Invalidate();
            }
            break;
        case WM_ENABLE:
            // The repaint is needed for more than the look: Paint is where state_ takes up the new
            // enabled state.
            Invalidate();
            break;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
