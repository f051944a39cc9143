// Bitmap buttons: owner drawing from the parent's draw notice.
#include "controls/bitbtn.h"
#include <uxtheme.h>
#include <vsstyle.h>
#include "controls/graphics.h"

namespace tavorin::win {

// Paints a push button on request instead of letting the system draw it. Setters, glyph changes
// and mouse messages only record state and invalidate; the parent's draw notice then comes back
// through HandleReflected to DrawItem, which reads that state afresh. DrawItem has two separate
// paths, one for visual styles and one for classic drawing, and both end in DrawButtonContent.
TZorvoBitBtn::TZorvoBitBtn(TControl& parent) : TButton(parent, BS_OWNERDRAW) {
    SetCursor(crHandPoint);
    glyph_.OnChange = [this](TPictureGlyph&) { Invalidate(); };
}

TZorvoBitBtn::~TZorvoBitBtn() {
    // Destroys the window while this class's members and overrides still exist; once this
    // destructor has finished, virtual calls would reach only the base class.
    DestroyHandle();
}

void TZorvoBitBtn::SetGlyphMoving(bool on) {
    if (on == glyphMoving_)
        return;
    glyphMoving_ = on;
    Invalidate();
}

void TZorvoBitBtn::SetLayout(TButtonLayout layout) {
    if (layout == layout_)
        return;
    layout_ = layout;
    Invalidate();
}

void TZorvoBitBtn::SetMargin(int margin) {
    if (margin == margin_)
        return;
    margin_ = margin;
    Invalidate();
}

void TZorvoBitBtn::SetSpacing(int spacing) {
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    Invalidate();
}

void TZorvoBitBtn::SetWordWrap(bool on) {
    if (on == wordWrap_)
        return;
    wordWrap_ = on;
    Invalidate();
}

void TZorvoBitBtn::SetLooksDefault(bool on) {
    // An owner-drawn button keeps its style; the look is drawn.
    if (on != LooksDefault()) {
        TButton::SetLooksDefault(on);
        Invalidate();
    }
}

void TZorvoBitBtn::DrawItem(const DRAWITEMSTRUCT& dis) {
    HDC dc = dis.hDC;
    RECT client = dis.rcItem;
    const bool pressed = (dis.itemState & ODS_SELECTED) != 0;
    const bool focused = (dis.itemState & ODS_FOCUS) != 0;
    // ODS_NOFOCUSRECT hides just the dotted rectangle; focus still counts for the default look and
    // the classic frame.
    const bool focusMark = focused && !(dis.itemState & ODS_NOFOCUSRECT);
    const bool isDefault = LooksDefault() || (dis.itemState & ODS_DEFAULT);
    TButtonContent content;
    content.caption = Caption();
    // Disabled wins over pressed, as it does in the theme state below.
    content.state = !Enabled() ? bsDisabled : pressed ? bsDown : bsUp;
    content.layout = layout_;
    content.margin = margin_;
    content.spacing = spacing_;
    content.wordWrap = wordWrap_;
    content.textColor = Font().Color();
    RECT r = client;

    // Themed while visual styles are on and the window has not been taken out of them.
    if (HTHEME theme = VisualStylesActive() ? ::OpenThemeData(Handle(), L"BUTTON") : nullptr) {
        // The first match wins, so a focused button under the mouse shows as hot, not as
        // defaulted.
        int s = !Enabled()               ? PBS_DISABLED
                : pressed                ? PBS_PRESSED
                : mouseInControl_        ? PBS_HOT
                : (focused || isDefault) ? PBS_DEFAULTED
                                         : PBS_NORMAL;
        ::DrawThemeParentBackground(Handle(), dc, &client);
        ::DrawThemeBackground(theme, dc, BP_PUSHBUTTON, s, &client, nullptr);
        ::GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, s, &client, &r);
        ::CloseThemeData(theme);
        if (pressed && glyphMoving_)
            content.offset = {1, 1};
        DrawButtonContent(dc, *this, r, content);
        if (focusMark)
            ::DrawFocusRect(dc, &r);
        return;
    }

    // The frame takes one pixel on each side and the face is drawn inside it: a 75 by 25 button at
    // the origin leaves {1,1,74,24}.
    if (focused || isDefault) {
        UniqueBrush frame(::CreateSolidBrush(ColorToRGB(clWindowFrame)));
        ::FrameRect(dc, &r, frame.get());
        ::InflateRect(&r, -1, -1);
    }
    if (pressed) {
        UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, ColorToRGB(clBtnShadow)));
        UniqueBrush face(::CreateSolidBrush(ColorToRGB(clBtnFace)));
        SelectGuard p(dc, pen.get()), b(dc, face.get());
        ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
        ::InflateRect(&r, -1, -1);
    } else {
        ::DrawFrameControl(dc, &r, DFC_BUTTON,
                           DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | ((dis.itemState & ODS_DISABLED) ? DFCS_INACTIVE : 0));
    }
    // Both face styles have shrunk r by their own border. Starting again from the client area
    // gives a focused button the same content rectangle whether up or pressed, so pressing moves
    // the content only by the offset.
    if (focused) {
        r = client;
        ::InflateRect(&r, -1, -1);
    }
    if (pressed)
        content.offset = {1, 1};
    DrawButtonContent(dc, *this, r, content);
    if (focusMark) {
        // Measured from the whole client area, not from r, so the mark stays put while the content
        // shifts.
        RECT mark = client;
        ::InflateRect(&mark, -4, -4);
        ::DrawFocusRect(dc, &mark);
    }
}

bool TZorvoBitBtn::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_DRAWITEM) {
        // The structure behind lp is valid only during this message, so drawing has to finish
        // before returning.
        PaintAbortable([&] { DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp)); });
        result = TRUE;
        return true;
    }
    return TButton::HandleReflected(msg, wp, lp, result);
}

LRESULT TZorvoBitBtn::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_MOUSEMOVE:
            // Leave tracking ends once WM_MOUSELEAVE has been delivered. The flag requests it on
            // the first move after each entry, and the leave case clears the flag so that the next
            // entry asks again.
            if (!mouseInControl_) {
                mouseInControl_ = true;
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
                ::TrackMouseEvent(&tme);
                Invalidate();
            }
            break;
        case WM_MOUSELEAVE:
            mouseInControl_ = false;
            Invalidate();
            break;
        case WM_ENABLE:
            Invalidate();
            break;
    }
    // The cases above break instead of returning, so the base class still sees every message.
    return TButton::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
