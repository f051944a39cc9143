// The options dialog's window and its modal run.
#include "app/options.h"
#include "app/modalloop.h"

namespace tavorin {

namespace {
constexpr int kCloseBtnId = 1;
TOptionsForm* g_openDialog = nullptr;
}  // namespace

TOptionsForm::TOptionsForm() {
    Options o;
    o.caption = L"Settings";
    o.border = win::TBorderStyle::bsDialog;
    o.minimizeBox = false;
    o.maximizeBox = false;
    o.clientWidth = 480;
    o.clientHeight = 432;
    o.className = L"TOptionsForm";
    o.classStyle = CS_DBLCLKS | CS_DROPSHADOW;
    Create(o);
    HWND closeBtn = ::CreateWindowExW(
        0, L"BUTTON", L"C&lose", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 480 - 8 - 75, 432 - 8 - 25, 75,
        25, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseBtnId)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(closeBtn, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

void TOptionsForm::ShowModal() {
    Show();
    ::SetForegroundWindow(Handle());
    RunModalLoop(Handle(), [this] { return FClosed; });
}

LRESULT TOptionsForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wp) == kCloseBtnId || LOWORD(wp) == IDCANCEL) {
                Close();
                return 0;
            }
            break;
        case WM_CLOSE:
            FClosed = true;
            Hide();
            return 0;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

void ShowOptionsDialog(int page) {
    if (g_openDialog) {
        g_openDialog->SetPage(page);
        return;
    }
    TOptionsForm dialog;
    dialog.SetPage(page);
    g_openDialog = &dialog;
    try {
        dialog.ShowModal();
    } catch (...) {
        g_openDialog = nullptr;
        throw;
    }
    g_openDialog = nullptr;
}

}  // namespace tavorin
