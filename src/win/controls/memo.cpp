// Multi-line edits on the system edit class.
#include "controls/memo.h"

namespace tavorin::win {

// Wraps the system's multi-line edit as a control of the kit. The text is kept in the window
// alone, so reading and writing both need the handle.
TMemo::TMemo(TControl& parent) {
    SetColor(clWindow);
    CreateChild(parent, L"EDIT", L"",
                WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                WS_EX_CLIENTEDGE);
}

TMemo::~TMemo() {
    DestroyHandle();
}

std::wstring TMemo::Text() const {
    return WindowText();
}

void TMemo::SetText(const std::wstring& text) {
    ::SetWindowTextW(Handle(), text.c_str());
}

}  // namespace tavorin::win
