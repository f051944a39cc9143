// The options dialog's "Auto Shut down" page: filling its controls from the settings, storing them back, and
// keeping the hours and minutes fields a valid limit while the user types.
#pragma once
#include <windows.h>
#include "controls/intedit.h"
#include "controls/radiogroup.h"

namespace tavorin {

struct TSettingsStore;

struct TShutdownPageControls {
    win::TZorvoRadioGroup& ShutDownModeList;  // the item index is the power action
    HWND RequestCheck;                        // a check box
    win::TZorvoIntEdit& eHour;
    win::TZorvoIntEdit& eMin;
};

void LoadShutdownPage(const TShutdownPageControls& page, const TSettingsStore& settings);
void StoreShutdownPage(const TShutdownPageControls& page, TSettingsStore& settings);
// The value-changed handler of both edits: the total becomes 1 .. 71580 minutes, shown as hours and minutes.
// Both edits' handlers are detached meanwhile and attached again, also after an error.
void NormalizeInactivity(win::TZorvoIntEdit& eHour, win::TZorvoIntEdit& eMin);

}  // namespace tavorin
