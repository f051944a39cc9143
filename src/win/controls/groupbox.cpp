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

LRESULT TGroupBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The system's group box paints only its frame and caption, and a form clips its children: without this the
    // inside would keep whatever the screen held there (black on a new window).
    if (msg == WM_ERASEBKGND)
        return EraseWithColor(reinterpret_cast<HDC>(wp));
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
