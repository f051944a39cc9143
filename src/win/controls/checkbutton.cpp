// What check boxes and radio buttons share: creation, caption, state, accelerator and reflected clicks.
#include "controls/checkbutton.h"
#include "controls/button.h"

namespace tavorin::win {

TCheckButton::TCheckButton(TControl& parent, DWORD buttonStyle) {
    SetParentColor(true);
    SetCursor(crHandPoint);  // as on the radio group's buttons and the picture buttons
    CreateChild(parent, L"BUTTON", L"", WS_VISIBLE | WS_TABSTOP | buttonStyle);
}

TCheckButton::~TCheckButton() {
    // Destroyed here, the window can still reach this class's overrides; in the base destructor it
    // no longer could.
    DestroyHandle();
}

std::wstring TCheckButton::Caption() const {
    return WindowText();
}

void TCheckButton::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
}

bool TCheckButton::Checked() const {
    return ::SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckButton::SetChecked(bool on) {
    ::SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckButton::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus())
        return false;
    SetFocus();
    Press();
    return true;
}

bool TCheckButton::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // Some button styles report the second of two quick clicks as a double click, so both codes
    // count.
    if (msg == WM_COMMAND && (HIWORD(wp) == BN_CLICKED || HIWORD(wp) == BN_DOUBLECLICKED)) {
        Click();
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
