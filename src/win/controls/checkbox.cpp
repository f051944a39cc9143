// Check boxes: the system's automatic check box with the kit's colours and accelerators.
#include "controls/checkbox.h"
#include "controls/button.h"

namespace tavorin::win {

TZorvoCheckBox::TZorvoCheckBox(TControl& parent) {
    SetParentColor(true);
    CreateChild(parent, L"BUTTON", L"", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
}

TZorvoCheckBox::~TZorvoCheckBox() {
    DestroyHandle();
}

std::wstring TZorvoCheckBox::Caption() const {
    int n = ::GetWindowTextLengthW(Handle());
    std::wstring s(n + 1, L'\0');
    n = ::GetWindowTextW(Handle(), s.data(), n + 1);
    s.resize(n > 0 ? n : 0);
    return s;
}

void TZorvoCheckBox::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
}

bool TZorvoCheckBox::Checked() const {
    return ::SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TZorvoCheckBox::SetChecked(bool on) {
    ::SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TZorvoCheckBox::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus())
        return false;
    SetFocus();
    SetChecked(!Checked());
    Click();
    return true;
}

bool TZorvoCheckBox::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && (HIWORD(wp) == BN_CLICKED || HIWORD(wp) == BN_DOUBLECLICKED)) {
        Click();
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
