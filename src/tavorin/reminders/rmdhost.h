// What the reminder windows need from the main window: the clock's rainbow, the music player and the date text.
#pragma once
#include <functional>
#include <string>
#include "base/datetime.h"
#include "reminders/description.h"

namespace tavorin {

namespace win {
class TMCIPlayer;
}

struct TReminderHost {
    // Sets the clock's ShowRainBow; the main window runs the rainbow timer while it is on.
    std::function<void(bool on)> SetRainbow;
    // The player that plays the playlist while a reminder window is open; null plays nothing.
    win::TMCIPlayer* Player = nullptr;
    // The user's date and time text; empty uses ReminderDateTimeText.
    TDateTimeText DateTimeText;
    // Writes the settings file at once (a snooze must survive a crash); empty writes nothing.
    std::function<void()> SaveSettings;
};

// The main window sets it when it loads and clears it (an empty host) before it goes.
void SetReminderHost(TReminderHost host);
const TReminderHost& ReminderHost();

// The long date, " ◈ " and the time in the user's formats.
std::u16string ReminderDateTimeText(TDateTime value);
// The host's date text, else ReminderDateTimeText.
std::u16string HostDateTimeText(TDateTime value);

}  // namespace tavorin
