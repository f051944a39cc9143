// The resolution a window is shown at: per window where the system knows it (Windows 10 and later), the screen's
// otherwise, 96 without either. Sizes in code are written at 96 and scaled with core/controls/dpi.h.
#pragma once
#include <windows.h>
#include "controls/dpi.h"

namespace tavorin::win {

// GetDpiForWindow where it exists (looked up at run time: older systems lack it), else SystemDpi().
int DpiForWindow(HWND wnd);
// The screen's LOGPIXELSX, or 96 when the system does not say.
int SystemDpi();
// The window's resolution as a scaler; the system's for a null window.
inline TDpi WindowDpi(HWND wnd) {
    return TDpi(wnd ? DpiForWindow(wnd) : SystemDpi());
}
// The window size for a client size at a resolution (AdjustWindowRectExForDpi where it exists: frames and captions
// of per-monitor windows follow their own resolution).
void AdjustWindowRectForDpi(RECT& r, DWORD style, DWORD exStyle, int dpi);
// GetSystemMetricsForDpi where it exists, else GetSystemMetrics scaled from the system's resolution.
int SystemMetricForDpi(int index, int dpi);

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

}  // namespace tavorin::win
