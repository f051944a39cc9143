// Group boxes: the system's group box, a control parent so dialog keys walk into it.
#include "controls/groupbox.h"

namespace tavorin::win {

TGroupBox::TGroupBox(TControl& parent) {
    SetParentColor(true);
    SetCursor(crArrow);
    CreateChild(parent, L"BUTTON", L"", WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

TGroupBox::~TGroupBox() {
    DestroyHandle();
}

std::wstring TGroupBox::Caption() const {
    return WindowText();
}

void TGroupBox::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
    Invalidate();
}

}  // namespace tavorin::win
