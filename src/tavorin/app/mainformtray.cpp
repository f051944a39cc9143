// The main window's tray icon and the menu it and the clock open.
#include "app/mainform.h"
#include <shellapi.h>
#include <algorithm>
#include <iterator>
#include "app/fullscreenview.h"
#include "app/testswitches.h"
#include "app/trayicons.h"
#include "clock/adjustdt.h"
#include "reminders/rmdhost.h"
#include "settings/settingsstore.h"
#include "strings.h"

namespace tavorin {

void TMainForm::UpdateTrayIcon() {
    if (HWND clock = TrayClockWindow())
        ::ShowWindow(clock, Settings().HideTrayClock ? SW_HIDE : SW_SHOWNORMAL);
    PutTrayIcon();
    RedrawTaskBar();
}

// The icon's record in its Windows 2000 form: owner, id and tip, and with full also the callback and the icon.
NOTIFYICONDATAW TMainForm::TrayIconData(bool full) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
    nid.hWnd = Handle();
    nid.uID = 0;
    nid.uFlags = NIF_TIP;
    if (full) {
        nid.uFlags |= NIF_MESSAGE | NIF_ICON;
        nid.uCallbackMessage = kTrayIconMessage;
        nid.hIcon = TrayIcon(FMinimized);
    }
    const TLocalReading reading = ReadLocalClock();
    const TDateTime now = reading.Local;
    // szTip holds 128 characters with its terminator; zones that do not fit whole are left out.
    const std::wstring tip = win::ToWide(TrayTipText(win::ToU16(win::LongDateText(now) + L'\r' + win::TimeText(now)),
                                                     OtherZoneTimes(FOtherZones, reading),
                                                     std::size(nid.szTip) - 1));
    tip.copy(nid.szTip, tip.size());
    nid.szTip[tip.size()] = L'\0';
    return nid;
}

void TMainForm::PutTrayIcon() {
    NOTIFYICONDATAW nid = TrayIconData(true);
    // A change fails when the system lost the icon (Explorer started again, or something deleted it): it is
    // added anew then, as is an icon the system did not take before (no notification area yet).
    bool shows = FTrayIconAdded && NotifyIcon(NIM_MODIFY, &nid) != FALSE;
    if (!shows)
        shows = NotifyIcon(NIM_ADD, &nid) != FALSE;
    FTrayIconAdded = true;
    SetTrayIconShows(shows);
}

void TMainForm::CheckTrayIcon() {
    if (!FTrayIconAdded)
        return;
    NOTIFYICONDATAW tip = TrayIconData(false);
    if (FTrayIconShows && NotifyIcon(NIM_MODIFY, &tip))
        return;
    PutTrayIcon();
}

void TMainForm::ShowHeldBalloon() {
    if (!FTrayIconAdded || FHeldReminders.empty())
        return;
    std::vector<std::u16string> labels;
    for (const TReminder& r : FHeldReminders)
        labels.push_back(r.Note.empty() ? HostDateTimeText(r.NextTime) : r.Note);
    const std::wstring text = win::ToWide(HeldRemindersBalloonText(labels));
    const std::wstring title = win::ToWide(kHeldReminderBalloonTitle);
    NOTIFYICONDATAW nid = TrayIconData(false);
    nid.uFlags |= NIF_INFO;
    text.copy(nid.szInfo, std::min(text.size(), std::size(nid.szInfo) - 1));
    title.copy(nid.szInfoTitle, std::min(title.size(), std::size(nid.szInfoTitle) - 1));
    nid.dwInfoFlags = NIIF_INFO;
    nid.uTimeout = 10000;
    LogReminderBalloon(title, text);
    // An icon the system lost is added again first: the balloon needs it.
    if (FTrayIconShows && NotifyIcon(NIM_MODIFY, &nid))
        return;
    PutTrayIcon();
    if (FTrayIconShows)
        NotifyIcon(NIM_MODIFY, &nid);
}

void TMainForm::TrayCreated() {
    // Before the first show and after the icon was removed for the end, no icon is wanted.
    if (!FTrayIconAdded)
        return;
    FTrayIconAdded = false;
    SetTrayIconShows(false);
    UpdateTrayIcon();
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
            // While reminders are held back, the click is for them.
            if (!FHeldReminders.empty()) {
                ShowHeldReminders();
                break;
            }
            SetMinimized(!FMinimized);
            if (!FMinimized)
                BringApplicationToFront();
            UpdateTrayIcon();
            break;
        case NIN_BALLOONUSERCLICK:
            ShowHeldReminders();
            break;
        case WM_RBUTTONUP:
            if (FMenuTag == 0) {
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
    if (FMenuTag == 0)
        PopupMenuAtCursor();
    handled = true;
}

}  // namespace tavorin
