// Single-line edits on the system edit class.
#include "controls/edit.h"

namespace tavorin::win {

TZorvoEdit::TZorvoEdit(TControl& parent) {
    SetColor(clWindow);
    CreateChild(parent, L"EDIT", L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

TZorvoEdit::~TZorvoEdit() {
    DestroyHandle();
}

std::wstring TZorvoEdit::Text() const {
    return WindowText();
}

void TZorvoEdit::SetText(const std::wstring& text) {
    ::SetWindowTextW(Handle(), text.c_str());
}

void TZorvoEdit::SetMaxLength(int length) {
    ::SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(length > 0 ? length : 0), 0);
}

}  // namespace tavorin::win
