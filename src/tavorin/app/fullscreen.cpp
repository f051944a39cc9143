// Full-screen programs in front of the clock: the shell's notification state and the foreground window.
#include "app/fullscreen.h"
#include <algorithm>
#include <optional>
#include "app/fullscreenview.h"
#include "app/mainform.h"
#include "monitors.h"
#include "settings/userchoices.h"
#include "shell.h"

namespace tavorin {

namespace {

std::function<bool()>& Query() {
    static std::function<bool()> query;
    return query;
}

std::optional<bool>& AvoidChoice() {
    static std::optional<bool> choice;
    return choice;
}

// SHQueryUserNotificationState (Vista and later), looked up once: older systems lack it.
std::optional<int> NotificationState() {
    using TQuery = HRESULT(WINAPI*)(int*);
    static const TQuery query = [] {
        HMODULE shell = win::LoadSystemLibrary(L"shell32.dll");
        return shell ? reinterpret_cast<TQuery>(
                           reinterpret_cast<void*>(::GetProcAddress(shell, "SHQueryUserNotificationState")))
                     : nullptr;
    }();
    int state = 0;
    if (query && query(&state) == S_OK)
        return state;
    return std::nullopt;
}

TScreenRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The desktop behind the icons, the shell's own window, and ours (the screen saver among them) are never a
// full-screen program.
bool ExcludedWindow(HWND wnd) {
    if (wnd == ::GetDesktopWindow() || wnd == ::GetShellWindow())
        return true;
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process == ::GetCurrentProcessId())
        return true;
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    return ::lstrcmpiW(name, L"Progman") == 0 || ::lstrcmpiW(name, L"WorkerW") == 0;
}

bool SystemFullScreenInFrontOf(HWND clock) {
    TFullScreenView view;
    view.NotificationState = NotificationState();
    if (HWND front = ::GetForegroundWindow(); front && ::IsWindowVisible(front) && !::IsIconic(front)) {
        if (ExcludedWindow(front)) {
            view.ForegroundExcluded = true;
        } else {
            RECT frame{}, client{};
            ::GetWindowRect(front, &frame);
            ::GetClientRect(front, &client);
            ::MapWindowPoints(front, nullptr, reinterpret_cast<POINT*>(&client), 2);
            view.Foreground = TForegroundWindow{FromRect(frame), FromRect(client)};
        }
    }
    view.Monitors = win::Monitors();
    RECT r{};
    if (clock && ::GetWindowRect(clock, &r)) {
        // A clock in the tray has no size: its place still names its monitor.
        view.Clock = {r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
    } else {
        for (const TMonitor& m : view.Monitors)
            if (m.Primary)
                view.Clock = m.Bounds;
    }
    return FullScreenInFront(view);
}

}  // namespace

bool FullScreenProgramInFrontOf(HWND clock) {
    if (Query())
        return Query()();
    return SystemFullScreenInFrontOf(clock);
}

bool FullScreenProgramInFront() {
    TMainForm* form = MainForm();
    return FullScreenProgramInFrontOf(form && form->HandleAllocated() ? form->Handle() : nullptr);
}

bool AvoidFullScreenPrograms() {
    if (!AvoidChoice())
        AvoidChoice() = win::TUserChoices::Load().AvoidFullScreen;
    return *AvoidChoice();
}

void ReloadAvoidFullScreenChoice() {
    AvoidChoice().reset();
}

bool QuietForFullScreen() {
    return AvoidFullScreenPrograms() && FullScreenProgramInFront();
}

void SetFullScreenQuery(std::function<bool()> query) {
    Query() = std::move(query);
}

}  // namespace tavorin
