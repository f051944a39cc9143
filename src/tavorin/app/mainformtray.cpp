// The main window's tray icon and the menu it and the clock open.
#include "app/mainform.h"
#include <shellapi.h>
#include "app/trayicons.h"
#include "clock/adjustdt.h"
#include "settings/settingsstore.h"

namespace tavorin {

void TMainForm::UpdateTrayIcon() {
    if (HWND clock = TrayClockWindow())
        ::ShowWindow(clock, Settings().HideTrayClock ? SW_HIDE : SW_SHOWNORMAL);
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V2_SIZE;  // the Windows 2000 form of the record
    nid.hWnd = Handle();
    nid.uID = 0;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kTrayIconMessage;
    nid.hIcon = TrayIcon(FMinimized);
    const TDateTime now = Now();
    const std::wstring tip = (win::LongDateText(now) + L'\r' + win::TimeText(now)).substr(0, 127);
    tip.copy(nid.szTip, tip.size());
    nid.szTip[tip.size()] = L'\0';
    // An icon the system did not take (no notification area yet, or it went away) is added anew.
    const bool shows = NotifyIcon(FTrayIconAdded && FTrayIconShows ? NIM_MODIFY : NIM_ADD, &nid) != FALSE;
    FTrayIconAdded = true;
    SetTrayIconShows(shows);
    RedrawTaskBar();
}

void TMainForm::RemoveTrayIcon() {
    if (HWND clock = TrayClockWindow())
        ::ShowWindow(clock, SW_SHOWNORMAL);
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
    nid.hWnd = Handle();
    nid.uID = 0;
    NotifyIcon(NIM_DELETE, &nid);
    FTrayIconAdded = false;
    SetTrayIconShows(false);
    RedrawTaskBar();
}

void TMainForm::TrayIconMessage(LPARAM mouseMessage) {
    switch (mouseMessage) {
        case WM_MOUSEMOVE:
            UpdateTrayIcon();
            break;
        case WM_LBUTTONDOWN:
            SetMinimized(!FMinimized);
            if (!FMinimized)
                BringApplicationToFront();
            UpdateTrayIcon();
            break;
        case WM_RBUTTONUP:
            if (FMenuTag != 1) {
                ::SetForegroundWindow(Handle());
                PopupMenuAtCursor();
            }
            break;
    }
}

// The empty message afterwards lets the menu close when the user clicks elsewhere.
void TMainForm::PopupMenuAtCursor() {
    POINT at{};
    ::GetCursorPos(&at);
    BigPopup1.Popup(at.x, at.y, Handle());
    if (HandleAllocated())
        ::PostMessageW(Handle(), WM_NULL, 0, 0);
}

void TMainForm::ZezozevEdezo1ContextPopup(bool& handled) {
    if (FMenuTag != 1)
        PopupMenuAtCursor();
    handled = true;
}

}  // namespace tavorin
