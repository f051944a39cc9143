// Spin buttons on the common up-down control, held at position 0 of the range -2..2.
#include "controls/spinbutton.h"
#include "controls/commoncontrols.h"
#include "controls/intvalue.h"
#include "controls/formplacement.h"
#include "controls/windowdpi.h"

namespace tavorin::win {

TZorvoCustomSpinButton::TZorvoCustomSpinButton(TControl& parent) {
    InitCommonControlClasses(ICC_UPDOWN_CLASS);
    SetCursor(crHandPoint);
    CreateChild(parent, UPDOWN_CLASSW, L"", WS_VISIBLE | WS_TABSTOP);
    ::SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(-2), 2);
    ::SendMessageW(Handle(), UDM_SETPOS32, 0, 0);
    // The system's scroll-bar width at this window's resolution.
    const int width =
        ScalesWithDpi() ? SystemMetricForDpi(SM_CXVSCROLL, PixelsPerInch()) : ::GetSystemMetrics(SM_CXVSCROLL);
    ::SetWindowPos(Handle(), nullptr, 0, 0, width, ScaleValue(22), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TZorvoCustomSpinButton::~TZorvoCustomSpinButton() {
    DestroyHandle();
}

void TZorvoCustomSpinButton::SetOrientation(TUDOrientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    // Only the UDS_HORZ bit changes; the size and the other style bits stay as they are.
    LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
    ::SetWindowLongPtrW(Handle(), GWL_STYLE, orientation == udHorizontal ? (style | UDS_HORZ) : (style & ~UDS_HORZ));
    Invalidate();
}

void TZorvoCustomSpinButton::Spin(std::int32_t delta) {
    if (OnSpin)
        OnSpin(*this, delta);
}

void TZorvoCustomSpinButton::RequestPosition(int requested) {
    std::int32_t step = SpinStepForRequest(requested, smallChange_, largeChange_);
    // Zero and positions outside the range raise no OnSpin. With the default changes, Page Up
    // requests 2 and spins by 10, and an up arrow requests 1 and spins by 1.
    if (requested >= -2 && requested <= 2 && requested != 0)
        Spin(step);
}

void TZorvoCustomSpinButton::BoundsChanged() {
    if (OnBoundsChanged)
        OnBoundsChanged();
}

bool TZorvoCustomSpinButton::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == UDN_DELTAPOS) {
        const auto* ud = reinterpret_cast<const NMUPDOWN*>(lp);
        // As iPos is 0, the sum is the step itself: 0 + -1 requests -1.
        RequestPosition(ud->iPos + ud->iDelta);
        result = TRUE;  // refused: the position stays 0
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

LRESULT TZorvoCustomSpinButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_GETDLGCODE:
            // Without this a dialog would use the arrow keys to move the focus.
            return DLGC_WANTARROWS;
        case WM_KEYDOWN:
            switch (wp) {
                case VK_PRIOR:
                    RequestPosition(2);
                    return 0;
                case VK_NEXT:
                    RequestPosition(-2);
                    return 0;
                case VK_UP:
                case VK_RIGHT:
                    RequestPosition(1);
                    return 0;
                case VK_DOWN:
                case VK_LEFT:
                    RequestPosition(-1);
                    return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            Spin(WheelStep(GET_WHEEL_DELTA_WPARAM(wp), smallChange_));
            return 0;
        case WM_LBUTTONDOWN:
            // Takes the focus so that keys arrive here, then lets the control handle the click and
            // send its UDN_DELTAPOS.
            FocusIfPossible(this);
            break;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

TZorvoSubSpinButton::TZorvoSubSpinButton(TControl& parent, const std::wstring& ownerName)
    : TZorvoCustomSpinButton(parent) {
    SetName(ownerName + L"_SubSpinButton");
    // The Tab key passes over this button; its arrows still answer the mouse.
    SetTabStop(false);
}

}  // namespace tavorin::win
