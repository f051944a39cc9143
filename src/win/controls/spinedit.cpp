// Spin edits: an edit control and its sub spin button in the same parent.
#include "controls/spinedit.h"
#include "controls/intvalue.h"

namespace tavorin::win {

// The edit is created before its button, because placing the button needs the edit's bounds.
// PlaceSpinButton returns at once while button_ is still null, so a bounds change during creation
// does no harm.
TZorvoCustomSpinEdit::TZorvoCustomSpinEdit(TControl& parent, const std::wstring& name) {
    SetName(name);
    SetColor(clWindow);
    CreateChild(parent, L"EDIT", L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    button_ = std::make_unique<TZorvoSubSpinButton>(parent, name);
    button_->OnSpin = [this](TControl&, std::int32_t delta) { ChangeBy(delta); };
    button_->OnBoundsChanged = [this] { PlaceSpinButton(); };
    PlaceSpinButton();
}

TZorvoCustomSpinEdit::~TZorvoCustomSpinEdit() {
    // The button's callbacks hold this object, so the button goes while the edit is still whole.
    button_.reset();
    DestroyHandle();
}

void TZorvoCustomSpinEdit::SetButtonGap(int gap) {
    if (gap == buttonGap_)
        return;
    buttonGap_ = gap;
    PlaceSpinButton();
}

std::wstring TZorvoCustomSpinEdit::Text() const {
    return WindowText();
}

void TZorvoCustomSpinEdit::SetText(const std::wstring& text) {
    // Setting a text makes an edit control report a change even when the text is the same, so an
    // equal text is left alone.
    if (text != Text())
        ::SetWindowTextW(Handle(), text.c_str());
}

// Moving the button can raise its OnBoundsChanged, which leads back here. placing_ stops that
// second entry.
void TZorvoCustomSpinEdit::PlaceSpinButton() {
    if (placing_ || !button_ || !button_->HandleAllocated())
        return;
    placing_ = true;
    // In pixels: the edit's edges are already scaled, the gap is a design length.
    RECT e = PixelBoundsRect();
    RECT b = button_->PixelBoundsRect();
    int width = b.right - b.left;
    int gap = ScaleValue(buttonGap_);
    bool before = BiDiMode() == bdRightToLeft || BiDiMode() == bdRightToLeftNoAlign;
    // With an edit from 100 to 180, a button 16 wide and a gap of 2, x is 100 - 16 - 2 = 82 before
    // the edit or 180 + 2 = 182 after it.
    int x = before ? e.left - width - gap : e.right + gap;
    ::SetWindowPos(button_->Handle(), nullptr, x, e.top, width, e.bottom - e.top, SWP_NOZORDER | SWP_NOACTIVATE);
    placing_ = false;
}

void TZorvoCustomSpinEdit::SetEnabled(bool enabled) {
    TControl::SetEnabled(enabled);
    button_->SetEnabled(enabled);
}

void TZorvoCustomSpinEdit::SetVisible(bool visible) {
    TControl::SetVisible(visible);
    button_->SetVisible(visible);
}

void TZorvoCustomSpinEdit::SetParent(TControl& parent) {
    TControl::SetParent(parent);
    button_->SetParent(parent);
    button_->SetVisible(true);
    PlaceSpinButton();
}

LRESULT TZorvoCustomSpinEdit::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_KEYDOWN:
            switch (wp) {
                case VK_PRIOR:
                    ChangeBy(button_->LargeChange());
                    break;
                case VK_NEXT:
                    // The downward keys get their step from SpinStepForRequest, with -2 for a page
                    // and -1 for a line. The upward keys pass the button's change as it is.
                    ChangeBy(SpinStepForRequest(-2, button_->SmallChange(), button_->LargeChange()));
                    break;
                case VK_UP:
                    ChangeBy(button_->SmallChange());
                    break;
                case VK_DOWN:
                    ChangeBy(SpinStepForRequest(-1, button_->SmallChange(), button_->LargeChange()));
                    break;
            }
            // Keys go on to the inherited handling after the step, while the wheel message ends
            // here with 0.
            break;
        case WM_MOUSEWHEEL:
            ChangeBy(WheelStep(GET_WHEEL_DELTA_WPARAM(wp), button_->SmallChange()));
            return 0;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
