// Group boxes: the system's group box, a control parent so dialog keys walk into it.
#include "controls/groupbox.h"

namespace tavorin::win {

TZorvoGroupBox::TZorvoGroupBox(TControl& parent) {
    SetParentColor(true);
    SetCursor(crArrow);
    CreateChild(parent, L"BUTTON", L"", WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

TZorvoGroupBox::~TZorvoGroupBox() {
    DestroyHandle();
}

std::wstring TZorvoGroupBox::Caption() const {
    int n = ::GetWindowTextLengthW(Handle());
    std::wstring s(n + 1, L'\0');
    n = ::GetWindowTextW(Handle(), s.data(), n + 1);
    s.resize(n > 0 ? n : 0);
    return s;
}

void TZorvoGroupBox::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
    Invalidate();
}

}  // namespace tavorin::win
