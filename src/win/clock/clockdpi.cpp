// The window's DPI through the newest call the system offers.
#include "clock/clockdpi.h"

namespace tavorin::win {

int WindowDpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call, and kept; null where user32 lacks the export, so the
    // screen answers instead.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && window) {
        // Zero means an invalid window handle and falls through to the screen's DPI.
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    }
    if (HDC screen = ::GetDC(nullptr)) {
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
        ::ReleaseDC(nullptr, screen);
        // The DC is already released, so returning here leaks nothing.
        if (dpi > 0)
            return dpi;
    }
    return 96;
}

}  // namespace tavorin::win
