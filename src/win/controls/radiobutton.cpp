// Radio buttons on the system button class; the kit keeps the checks exclusive itself, so other controls placed
// between the buttons do not split them into groups.
#include "controls/radiobutton.h"
#include "controls/button.h"

namespace tavorin::win {

TRadioButton::TRadioButton(TControl& parent) {
    SetParentColor(true);
    CreateChild(parent, L"BUTTON", L"", WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON);
}

TRadioButton::~TRadioButton() {
    DestroyHandle();
}

std::wstring TRadioButton::Caption() const {
    int n = ::GetWindowTextLengthW(Handle());
    std::wstring s(n + 1, L'\0');
    n = ::GetWindowTextW(Handle(), s.data(), n + 1);
    s.resize(n > 0 ? n : 0);
    return s;
}

void TRadioButton::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
}

bool TRadioButton::Checked() const {
    return ::SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TRadioButton::SetChecked(bool on) {
    ::SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!on)
        return;
    for (TControl* c : ControlsInside(ParentHandle()))
        if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this && other->ParentHandle() == ParentHandle())
            ::SendMessageW(other->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
}

void TRadioButton::Click() {
    SetChecked(true);
    TControl::Click();
}

bool TRadioButton::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus())
        return false;
    SetFocus();
    Click();
    return true;
}

bool TRadioButton::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && (HIWORD(wp) == BN_CLICKED || HIWORD(wp) == BN_DOUBLECLICKED)) {
        Click();
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
