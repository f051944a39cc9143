// The DPI a window is shown at, for the clock's display scaling. A minimal stand-in for the kit's own DPI helper:
// the same order of questions (the window's own DPI, then the screen's, then 96).
#pragma once
#include <windows.h>

namespace tavorin::win {

// Sent to a top-level window moved to a display of another DPI (wParam: the new DPI in both words, lParam: the
// suggested window rectangle), and to its children afterwards; defined here for headers that predate them.
inline constexpr UINT kWmDpiChanged = 0x02E0;
inline constexpr UINT kWmDpiChangedAfterParent = 0x02E3;

// GetDpiForWindow where the system has it (Windows 10 1607 and later; loaded at run time, so the program still
// starts on older systems), else the screen's LOGPIXELSX (the system DPI), else 96.
int WindowDpi(HWND window);

}  // namespace tavorin::win
