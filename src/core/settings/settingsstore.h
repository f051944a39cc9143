// The settings store: every user setting with its default, and the reminder list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reminders/reminderlist.h"

namespace tavorin {

// Limits of the automatic shut-down's idle time as the options dialog sets it: 1 to 71580 minutes, so that the
// limit stays below 2^32 milliseconds.
constexpr std::int64_t kMinInactivityLimit = 60000;
constexpr std::int64_t kMaxInactivityLimit = 71580LL * 60000;
// The largest values of ShutdownAction (the power actions) and ClockState.
constexpr std::uint8_t kMaxShutdownAction = 6;
constexpr std::uint8_t kMaxClockState = 2;

struct TSettingsStore {
    std::u16string SettingsFile;  // path of the settings file; empty when it has no place
    TReminderList Reminders;
    bool RmdPlaySound = true;                // play the playlist when a reminder window opens
    bool ShowWarning = false;                // warn before suspend or logoff while reminders are pending
    bool AutoCloseReminder = false;          // close the reminder window after 30 seconds
    bool SaverAppearance = false;            // screen saver: false optimises for speed, true for appearance
    bool SaverMusic = false;                 // play the playlist while the screen saver runs
    std::u16string MediaList;                // files and folders separated by CR LF
    std::uint8_t ShutdownAction = 0;         // the power action of the automatic shut-down, 0 nothing
    std::int64_t InactivityLimit = 3600000;  // milliseconds without input before the shut-down acts
    bool RequestPermissions = true;          // the shut-down lets running programs object
    bool ShowDateTimeBar = false;
    bool HideTrayClock = false;
    std::uint8_t ClockState = 0;  // 0 normal, 1 stay on top, 2 stay on the desktop
    bool Minimized = false;       // the clock was minimised to the tray
};

// The program's one store.
TSettingsStore& Settings();

// Empties the reminders and restores every default except ClockState, which keeps its current value.
// The playlist defaults to the "Media" folder of the program.
void ResetSettings(TSettingsStore& store, std::u16string_view programDirSlash, std::u16string settingsFile);

}  // namespace tavorin
