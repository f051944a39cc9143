// Combo boxes on the system control.
#include "controls/combobox.h"

namespace tavorin::win {

// The system COMBOBOX window stores the items, the selection and the text, and the methods read or
// change them by message, with indexes counted from 0. A choice by the user returns as a reflected
// CBN_SELCHANGE and runs OnChange. CB_SETCURSEL sends no such notice, so SetItemIndex does not run
// OnChange.
TZorvoComboBox::TZorvoComboBox(TControl& parent, TComboBoxStyle style) {
    SetColor(clWindow);
    CreateChild(parent, L"COMBOBOX", L"",
                WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                    (style == csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN));
}

TZorvoComboBox::~TZorvoComboBox() {
    DestroyHandle();
}

void TZorvoComboBox::SetItems(const std::vector<std::wstring>& items) {
    ::SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (const auto& item : items)
        AddItem(item);
}

void TZorvoComboBox::AddItem(const std::wstring& item) {
    ::SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int TZorvoComboBox::ItemCount() const {
    return static_cast<int>(::SendMessageW(Handle(), CB_GETCOUNT, 0, 0));
}

std::wstring TZorvoComboBox::Item(int index) const {
    // The length comes without the terminator; an index out of range gives CB_ERR and so an empty
    // string.
    LRESULT n = ::SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0);
    if (n == CB_ERR)
        return {};
    // The message writes a terminator too: "Red" needs 4 characters here and is cut back to 3
    // below.
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    n = ::SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(s.data()));
    // The reported length may exceed the real one, so the count actually copied decides.
    s.resize(n == CB_ERR ? 0 : static_cast<std::size_t>(n));
    return s;
}

int TZorvoComboBox::ItemIndex() const {
    return static_cast<int>(::SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TZorvoComboBox::SetItemIndex(int index) {
    ::SendMessageW(Handle(), CB_SETCURSEL, index, 0);
}

int TZorvoComboBox::ItemHeight() const {
    return static_cast<int>(::SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
}

void TZorvoComboBox::SetItemHeight(int height) {
    ::SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, height);
}

std::wstring TZorvoComboBox::Text() const {
    return WindowText();
}

bool TZorvoComboBox::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // In the editable style the edit part may still show the old text at this point, so handlers
    // should read Item(ItemIndex()).
    if (msg == WM_COMMAND && HIWORD(wp) == CBN_SELCHANGE) {
        if (OnChange)
            OnChange(*this);
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
