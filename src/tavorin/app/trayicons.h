// The clock's own resources (tray icons, menu pictures) and the task bar's windows it touches.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include "pictures/pnggraphic.h"

namespace tavorin {

// The tray icons from the program's "ICONFILE" resources, loaded once at start-up (a start-up module).
void LoadTrayIcons();
void FreeTrayIcons();
// "CLOCKINACTIVE" while the clock is minimised, else "CLOCKACTIVE"; null when the program has none.
HICON TrayIcon(bool minimized);

// A picture of the program's "PNG" resources, the one drawn for the resolution where there is one (the system's
// when 0); empty when there is none.
TPngGraphic LoadPngResource(const wchar_t* name, int dpi = 0);

// The system's notify-icon call (Shell_NotifyIconW) through which the main window adds, changes and deletes its
// tray icon. Tests put an observer in its place; null puts the system's call back.
using TNotifyIconCall = BOOL (*)(DWORD message, NOTIFYICONDATAW* data);
void SetNotifyIconCall(TNotifyIconCall call);
BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data);

// The registered message "TaskbarCreated", which Explorer sends to every top-level window when it has created the
// task bar anew (after a restart): icons added before are gone then.
UINT TaskbarCreatedMessage();

// The notification area's own clock, or null.
HWND TrayClockWindow();
void RedrawTaskBar();

}  // namespace tavorin
