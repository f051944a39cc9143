// The monitors of the desktop.
#include "monitors.h"
#include <windows.h>
#include "strings.h"

namespace tavorin::win {
namespace {

TMonitorSource& Source() {
    static TMonitorSource source;
    return source;
}

TScreenRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<TMonitor>*>(data)->push_back(
            {ToU16(info.szDevice), FromRect(info.rcMonitor), FromRect(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

std::vector<TMonitor> SystemMonitors() {
    std::vector<TMonitor> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) {
        // No answer (never seen): the primary screen as the system metrics give it.
        const TScreenRect screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        RECT work{0, 0, screen.Right, screen.Bottom};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        monitors.push_back({u"", screen, FromRect(work), true});
    }
    return monitors;
}

}  // namespace

std::vector<TMonitor> Monitors() {
    return Source() ? Source()() : SystemMonitors();
}

void SetMonitorSource(TMonitorSource source) {
    Source() = std::move(source);
}

}  // namespace tavorin::win
