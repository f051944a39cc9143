// The monitors of the desktop.
#include "monitors.h"
#include <windows.h>
#include "controls/windowdpi.h"
#include "shell.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Holds the source a test has set; while it is empty the system is asked. As a local static it is
// constructed by its first use, whatever the start-up order.
TMonitorSource& Source() {
    static TMonitorSource source;
    return source;
}

TScreenRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Runs once per monitor, with data carrying the vector to fill. A monitor whose details cannot be
// read is left out, and TRUE keeps the enumeration going. The trailing 0 leaves the DPI unstated.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFOEXW info{};
    // The size tells GetMonitorInfoW that this is the extended structure with szDevice; left at
    // zero, the call fails.
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<TMonitor>*>(data)->push_back({ToU16(info.szDevice), FromRect(info.rcMonitor),
                                                                   FromRect(info.rcWork),
                                                                   (info.dwFlags & MONITORINFOF_PRIMARY) != 0, 0});
    }
    return TRUE;
}

std::vector<TMonitor> SystemMonitors() {
    std::vector<TMonitor> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) {
        // No answer (never seen): the primary screen as the system metrics give it.
        const TScreenRect screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        // Filled with the whole screen first, so a failed query still leaves a usable work area.
        RECT work{0, 0, screen.Right, screen.Bottom};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        monitors.push_back({u"", screen, FromRect(work), true, 0});
    }
    return monitors;
}

// GetDpiForMonitor of shcore.dll (Windows 8.1 and later), loaded from the system folder when first asked.
int SystemMonitorDpi(POINT point) {
    using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Looked up once; a null result is kept too, so a system without the function does not repeat
    // the search.
    static const auto getDpiForMonitor = [] {
        HMODULE shcore = LoadSystemLibrary(L"shcore.dll");
        return shcore ? reinterpret_cast<TGetDpiForMonitor>(
                            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    if (getDpiForMonitor && getDpiForMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x,
                                             &y) == S_OK && x > 0)
        return static_cast<int>(x);
    return SystemDpi();
}

}  // namespace

int DpiAtPoint(POINT point) {
    if (Source()) {
        const std::vector<TMonitor> monitors = Source()();
        // The point is looked up as a one-pixel rectangle: (100, 50) becomes {100, 50, 101, 51}.
        // No monitor found, or one with DPI 0, falls through to the system's answer.
        const int i = MonitorHolding(monitors, {point.x, point.y, point.x + 1, point.y + 1});
        if (i >= 0 && monitors[i].Dpi > 0)
            return monitors[i].Dpi;
    }
    return SystemMonitorDpi(point);
}

std::vector<TMonitor> Monitors() {
    return Source() ? Source()() : SystemMonitors();
}

void SetMonitorSource(TMonitorSource source) {
    Source() = std::move(source);
}

}  // namespace tavorin::win
