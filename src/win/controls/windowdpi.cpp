// Per-window resolution through calls looked up at run time, so both builds link on every system.
#include "controls/windowdpi.h"
#include "handles.h"

namespace tavorin::win {

namespace {

using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Fn>
Fn User32Entry(const char* name) {
    // GetModuleHandleW takes no reference, so there is nothing to free. A missing module and a
    // missing function both give null, which the callers test before they call.
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

int SystemDpi() {
    // Measured on the first call and kept for the life of the process, so each later conversion
    // starts from the same value.
    static const int dpi = [] {
        WindowDc dc(nullptr);
        int v = dc.get() ? ::GetDeviceCaps(dc.get(), LOGPIXELSX) : 0;
        return v > 0 ? v : kDesignDpi;
    }();
    return dpi;
}

int DpiForWindow(HWND wnd) {
    static const auto getDpiForWindow = User32Entry<TGetDpiForWindow>("GetDpiForWindow");
    // A result of 0 means the window was not valid and falls through to the system's value, as a
    // null window does.
    if (getDpiForWindow && wnd)
        if (UINT dpi = getDpiForWindow(wnd); dpi > 0)
            return static_cast<int>(dpi);
    return SystemDpi();
}

void AdjustWindowRectForDpi(RECT& r, DWORD style, DWORD exStyle, int dpi) {
    static const auto forDpi = User32Entry<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    // The plain call also steps in when the newer one fails. It takes no resolution, so dpi has no
    // effect on that path.
    if (!forDpi || !forDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
}

int SystemMetricForDpi(int index, int dpi) {
    static const auto forDpi = User32Entry<TGetSystemMetricsForDpi>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    // A metric of 20 on a system at 96 becomes 30 for a dpi of 144.
    return RescaleDpi(::GetSystemMetrics(index), SystemDpi(), dpi);
}

}  // namespace tavorin::win
