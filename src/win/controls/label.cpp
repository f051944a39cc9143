// Labels: painting through to the parent, auto-size, placement beside the focus control, caption lines.
#include "controls/label.h"
#include "base/text.h"
#include "controls/graphics.h"
#include "controls/textlines.h"
#include "controls/button.h"
#include "controls/formplacement.h"
#include "form.h"
#include "strings.h"

namespace tavorin::win {

// Paints a caption, sizes the window to it and places it beside an optional focus control. Changes
// of caption, font or text flags run AdjustSize, and BoundsChanged runs AdjustLabelPosition so
// that the label stays attached at its new size. Clicks and accelerators hand the focus to that
// same control. The label does not own the control: it registers for a notification and clears its
// pointer when the control is removed.
TZorvoCustomLabel::TZorvoCustomLabel(TControl& parent) {
    SetParentColor(true);
    SetCursor(crArrow);
    WindowClass cls;
    cls.name = L"TZorvoLabel";
    cls.style = CS_DBLCLKS;
    CreateCustomChild(parent, cls, WS_VISIBLE | WS_CLIPSIBLINGS);
    AdjustSize();
}

TZorvoCustomLabel::~TZorvoCustomLabel() {
    DestroyHandle();
}

void TZorvoCustomLabel::SetCaption(const std::wstring& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    lines_.clear();
    for (const auto& line : SplitLines(ToU16(caption)))
        lines_.push_back(ToWide(line));
    AdjustSize();
    Invalidate();
}

void TZorvoCustomLabel::SetLines(const std::vector<std::wstring>& lines) {
    std::vector<std::u16string> u;
    for (const auto& line : lines)
        u.push_back(ToU16(line));
    // The lines are stored before the captions are compared, since different lines can join to the
    // same caption: one line holding "a", CR LF and "b" gives the same text as the two lines "a"
    // and "b".
    lines_ = lines;
    std::wstring caption = ToWide(JoinLines(u));
    if (caption == caption_)
        return;
    caption_ = caption;
    AdjustSize();
    Invalidate();
}

void TZorvoCustomLabel::SetFocusControl(TControl* control) {
    if (control == focusControl_ || control == this)
        return;
    if (focusControl_)
        focusControl_->RemoveFreeNotification(this);
    focusControl_ = control;
    if (control) {
        control->FreeNotification(this);
        // AdjustLabelPosition uses the control's bounds as coordinates for the label itself, which
        // only works when both sit in the same parent window.
        if (TControl* parent = control->Parent(); parent && control->ParentHandle() != ParentHandle())
            SetParent(*parent);
        align_ = alNone;
    }
    // With a null control this returns at once, so the label stays where it was last placed.
    AdjustLabelPosition();
}

void TZorvoCustomLabel::Notification(TControl* removed) {
    if (removed == focusControl_)
        focusControl_ = nullptr;
}

void TZorvoCustomLabel::SetLabelPosition(TZorvoLabPos position) {
    if (position == labelPosition_)
        return;
    labelPosition_ = position;
    AdjustLabelPosition();
}

void TZorvoCustomLabel::SetLabelAlignment(TZorvoLabAlignment alignment) {
    if (alignment == labelAlignment_)
        return;
    labelAlignment_ = alignment;
    AdjustLabelPosition();
}

void TZorvoCustomLabel::SetLabelSpacing(int spacing) {
    if (spacing == labelSpacing_)
        return;
    labelSpacing_ = spacing;
    AdjustLabelPosition();
}

void TZorvoCustomLabel::SetAlign(TAlign align) {
    align_ = focusControl_ ? alNone : align;
}

void TZorvoCustomLabel::SetTransparent(bool on) {
    if (on == transparent_)
        return;
    transparent_ = on;
    Invalidate();
}

void TZorvoCustomLabel::SetAutoSize(bool on) {
    if (on == autoSize_)
        return;
    autoSize_ = on;
    AdjustSize();
}

void TZorvoCustomLabel::SetWordWrap(bool on) {
    if (on == wordWrap_)
        return;
    wordWrap_ = on;
    AdjustSize();
    Invalidate();
}

void TZorvoCustomLabel::AdjustLabelPosition() {
    // SetWindowPos below can lead back here through BoundsChanged; adjusting_ stops that
    // recursion.
    if (!focusControl_ || adjusting_ || !HandleAllocated() || !focusControl_->HandleAllocated())
        return;
    RECT f = focusControl_->BoundsRect();
    // The placement is worked out in design units, and only the resulting point is scaled to
    // pixels.
    TIntPoint p = LabelPlacement({Width(), Height()}, ToIntRect(f), labelPosition_, labelAlignment_, labelSpacing_);
    adjusting_ = true;
    ::SetWindowPos(Handle(), nullptr, ScaleValue(p.X), ScaleValue(p.Y), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    adjusting_ = false;
}

void TZorvoCustomLabel::BoundsChanged() {
    AdjustLabelPosition();
}

void TZorvoCustomLabel::FontChanged() {
    AdjustSize();
    Invalidate();
}

void TZorvoCustomLabel::SetShowAccelChar(bool on) {
    if (on == showAccelChar_)
        return;
    showAccelChar_ = on;
    AdjustSize();
    Invalidate();
}

UINT TZorvoCustomLabel::TextFlags() const {
    // Measuring and drawing must share these flags, or the auto-sized window would not fit what is
    // drawn. Without DT_NOPREFIX an "&" is swallowed and underlines the next character.
    UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | (showAccelChar_ ? 0 : DT_NOPREFIX);
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    flags |= UseRightToLeftAlignment() ? DT_RIGHT : DT_LEFT;
    return flags;
}

void TZorvoCustomLabel::AdjustSize() {
    if (!autoSize_ || !HandleAllocated())
        return;
    WindowDc dc(Handle());
    SelectGuard font(dc.get(), Font().Handle());
    // An empty caption still measures one line high.
    std::wstring text = caption_.empty() ? L" " : caption_;
    RECT pixels = PixelBoundsRect();
    SIZE s = MeasureText(dc.get(), text, TextFlags(), wordWrap_ ? pixels.right - pixels.left : 0);
    // A wrapped label keeps its width and only its height follows the text; otherwise both come
    // from the measured text.
    int width = wordWrap_ ? pixels.right - pixels.left : s.cx;
    ::SetWindowPos(Handle(), nullptr, 0, 0, width, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TZorvoCustomLabel::Paint(HDC dc) {
    RECT r;
    ::GetClientRect(Handle(), &r);
    if (transparent_)
        PaintParentBackground(Handle(), dc);
    else
        FillSolid(dc, r, ColorToRGB(Color()));
    SelectGuard font(dc, Font().Handle());
    ::SetBkMode(dc, TRANSPARENT);
    if (Enabled()) {
        ::SetTextColor(dc, ColorToRGB(Font().Color()));
        DrawTextIn(dc, caption_, r, TextFlags());
    } else {
        // Engraved: a light copy one pixel down and right under the shadow-coloured text.
        RECT shifted = r;
        ::OffsetRect(&shifted, 1, 1);
        ::SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawTextIn(dc, caption_, shifted, TextFlags());
        ::SetTextColor(dc, ColorToRGB(clBtnShadow));
        DrawTextIn(dc, caption_, r, TextFlags());
    }
}

void TZorvoCustomLabel::Click() {
    TControl::Click();
    FocusIfPossible(focusControl_);
}

bool TZorvoCustomLabel::DialogChar(wchar_t key) {
    if (!focusControl_ || !showAccelChar_ || !IsAccel(key, caption_) || !Enabled())
        return false;
    // The key counts as handled once the accelerator matches, whether or not the control could
    // take the focus.
    FocusIfPossible(focusControl_);
    return true;
}

LRESULT TZorvoCustomLabel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // painted with the text
        case WM_PAINT: {
            PaintDc dc(Handle());
            Paint(dc.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            // The sender supplies the device context in wp, so no BeginPaint is involved.
            Paint(reinterpret_cast<HDC>(wp));
            return 0;
        case WM_LBUTTONDOWN:
        // With CS_DBLCLKS the second press of a fast pair arrives as a double-click message;
        // treating it as a press lets both presses count as clicks.
        case WM_LBUTTONDBLCLK:
            // The capture brings the button release here even when the mouse has left the label by
            // then.
            pressed_ = true;
            ::SetCapture(Handle());
            return 0;
        case WM_LBUTTONUP: {
            bool wasPressed = pressed_;
            // Cleared before the capture is released and Click runs, so that code called from
            // there finds no press pending.
            pressed_ = false;
            if (::GetCapture() == Handle())
                ::ReleaseCapture();
            // Under capture the coordinates can be negative: 5 pixels left of the label LOWORD
            // gives 65531, which the cast to short turns back into -5. Such a release is outside
            // the client area and makes no click.
            POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            RECT r;
            ::GetClientRect(Handle(), &r);
            if (wasPressed && ::PtInRect(&r, pt))
                Click();
            return 0;
        }
        case WM_ENABLE:
            // Enabled and disabled text are drawn differently, so the label repaints before the
            // base class handles the message.
            Invalidate();
            break;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
