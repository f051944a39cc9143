// Full-screen programs in front of the clock: the shell's notification state and the foreground window.
#include "app/fullscreen.h"
#include <algorithm>
#include <optional>
#include <vector>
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

// Our own windows (the screen saver among them), the desktop and the shell's window behind the icons (its classes
// "Progman" and "WorkerW") never count.
bool Excluded(HWND wnd) {
    if (wnd == ::GetDesktopWindow())
        return true;
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process == ::GetCurrentProcessId())
        return true;
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    return ::lstrcmpiW(name, L"Progman") == 0 || ::lstrcmpiW(name, L"WorkerW") == 0;
}

// The monitors, asked again at most every ten seconds: Wine spends a third of a millisecond on each query, and
// a change of the displays restarts the clock anyway.
const std::vector<TMonitor>& KnownMonitors() {
    constexpr DWORD kMonitorsMaxAgeMs = 10000;
    static std::vector<TMonitor> monitors;
    static DWORD askedAt = 0;
    const DWORD now = ::GetTickCount();
    if (monitors.empty() || now - askedAt >= kMonitorsMaxAgeMs) {
        monitors = win::Monitors();
        askedAt = now;
    }
    return monitors;
}

// The states that tell by themselves; the others (Wine answers "accepts notifications" always) leave it to the
// foreground window.
bool StateTells(const std::optional<int>& state) {
    return state && (*state == nsBusy || *state == nsRunningD3DFullScreen || *state == nsPresentationMode);
}

// The clock's window, or the primary monitor when there is none (a clock in the tray has no size: its place still
// names its monitor).
TScreenRect ClockRect(HWND clock, const std::vector<TMonitor>& monitors) {
    RECT r{};
    if (clock && ::GetWindowRect(clock, &r))
        return {r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
    for (const TMonitor& m : monitors)
        if (m.Primary)
            return m.Bounds;
    return {};
}

bool Covers(const RECT& outer, const TScreenRect& inner) {
    return outer.left <= inner.Left && outer.top <= inner.Top && outer.right >= inner.Right &&
           outer.bottom >= inner.Bottom;
}

// Another program's window is asked as little as can be: under Wine each question of it is a trip to the server
// (tens of microseconds). Most of the time its frame does not cover the clock's monitor, and nothing else is asked.
bool SystemFullScreenInFrontOf(HWND clock) {
    TFullScreenView view;
    view.NotificationState = NotificationState();
    const bool stateTells = StateTells(view.NotificationState);
    HWND front = ::GetForegroundWindow();
    if (!front && !stateTells)
        return false;
    view.Monitors = KnownMonitors();
    view.Clock = ClockRect(clock, view.Monitors);
    RECT frame{};
    const bool framed = front && ::GetWindowRect(front, &frame);
    if (!stateTells) {
        const int monitor = MonitorHolding(view.Monitors, view.Clock);
        if (!framed || monitor < 0 || !Covers(frame, view.Monitors[static_cast<std::size_t>(monitor)].Bounds))
            return false;
    }
    if (front && Excluded(front)) {
        view.ForegroundExcluded = true;
    } else if (framed && ::IsWindowVisible(front) && !::IsIconic(front)) {
        RECT client{};
        ::GetClientRect(front, &client);
        ::MapWindowPoints(front, nullptr, reinterpret_cast<POINT*>(&client), 2);
        view.Foreground = TForegroundWindow{FromRect(frame), FromRect(client)};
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
