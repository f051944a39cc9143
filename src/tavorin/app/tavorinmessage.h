// The registered message by which copies of the clock hand requests to the running one.
#pragma once
#include <windows.h>

namespace tavorin {

// Request codes carried in the first parameter; the second is always 0.
enum TTavorinRequest : WPARAM {
    trShow = 1,          // leave the tray, come to the foreground
    trScreenSaver = 2,   // run the screen saver now
    trSaverOptions = 3,  // open the options dialog on its screen-saver page
    trSaveAndQuit = 4,   // save the settings and end
};

// The number of "WM_TAVORIN" in this logon; 0 until registered.
extern UINT WM_TAVORIN;
void RegisterTavorinMessage();

// Posts a request to an application window; false when the post failed.
bool PostTavorinRequest(HWND appWindow, TTavorinRequest code);

}  // namespace tavorin
