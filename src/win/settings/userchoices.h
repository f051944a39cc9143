// Choices of the user that live outside the settings file, so that file keeps its exact layout: DWORD values
// under HKEY_CURRENT_USER\Software\Qelvor\Tavorin. Each is read when needed and written when the user changes it.
#pragma once
#include <windows.h>
#include <optional>
#include <string>
#include "app/placement.h"
#include "base/datetime.h"
#include "chime/hourlychime.h"

namespace tavorin::win {

// The key's path under HKEY_CURRENT_USER.
inline constexpr wchar_t kUserChoicesKey[] = L"Software\\Qelvor\\Tavorin";

// One DWORD value of the key; nothing when the key or the value is missing or not a DWORD.
std::optional<DWORD> ReadUserChoice(const wchar_t* name);
// Writes it, creating the key; true when it was stored.
bool WriteUserChoice(const wchar_t* name, DWORD value);
// Removes the value, so it reads as its default again.
void DeleteUserChoice(const wchar_t* name);

// An instant of UTC kept as a QWORD of 100-nanosecond steps since 1601-01-01 (a FILETIME); nothing when the value
// is missing, not a QWORD, or outside the valid dates.
std::optional<TDateTime> ReadUserInstant(const wchar_t* name);
bool WriteUserInstant(const wchar_t* name, TDateTime utc);

// A text value (REG_SZ); nothing when missing, of another type, or longer than any value of ours.
std::optional<std::wstring> ReadUserText(const wchar_t* name);
bool WriteUserText(const wchar_t* name, const std::wstring& text);

// Where the user last dragged the clock, and the monitor it was on (value "UserPlace"); nothing when none was kept
// or the value is damaged.
std::optional<TUserPlace> ReadUserPlace();
bool WriteUserPlace(const TUserPlace& place);

// The choices themselves. A missing or out-of-range value reads as its default; writing stores the value as given
// (callers pass only values the controls offer).
struct TUserChoices {
    static constexpr int kSnoozeMinutes[] = {5, 10, 15, 30};
    static constexpr int kOpacityPercents[] = {100, 80, 60, 40};

    bool ScaleWithDisplay = true;  // the clock drawn at the style's size x DPI / 96
    int SnoozeMinutes = 10;        // the reminder window's snooze choice, remembered
    bool ClickThrough = false;     // the clock lets every mouse action pass to the window below
    int OpacityPercent = 100;      // the clock window's opacity
    bool ShowMissedReminders = true;  // show reminders that fell due while the clock was not running
    bool AlwaysStartAtCorner = false;  // start at the primary's top right corner, not where the clock was
    bool HourlyChime = false;          // a short chime at each full hour outside the quiet hours
    int ChimeQuietFrom = TChimeChoices::kDefaultQuietFrom;  // the chime's quiet hours: from this full hour (0..23)
    int ChimeQuietTo = TChimeChoices::kDefaultQuietTo;      // up to this one; equal hours: never quiet
    bool AvoidFullScreen = true;       // quiet while a full-screen program is in front on the clock's monitor
    bool WarnBeforeShutDown = true;    // a minute's notice, with Cancel, before the automatic shut-down acts
    bool WakeForReminders = false;     // a waitable timer wakes a sleeping computer for the next reminder

    static TUserChoices Load();
};

// The value names, for tests and the one place that writes each.
inline constexpr wchar_t kScaleWithDisplayValue[] = L"ScaleWithDisplay";
inline constexpr wchar_t kSnoozeMinutesValue[] = L"SnoozeMinutes";
inline constexpr wchar_t kClickThroughValue[] = L"ClickThrough";
inline constexpr wchar_t kOpacityPercentValue[] = L"OpacityPercent";
inline constexpr wchar_t kShowMissedRemindersValue[] = L"ShowMissedReminders";
inline constexpr wchar_t kAlwaysStartAtCornerValue[] = L"AlwaysStartAtCorner";
inline constexpr wchar_t kHourlyChimeValue[] = L"HourlyChime";
inline constexpr wchar_t kChimeQuietFromValue[] = L"ChimeQuietFrom";
inline constexpr wchar_t kChimeQuietToValue[] = L"ChimeQuietTo";
inline constexpr wchar_t kAvoidFullScreenValue[] = L"AvoidFullScreen";
inline constexpr wchar_t kWarnBeforeShutDownValue[] = L"WarnBeforeShutDown";
// Other zones at a glance: REG_SZ values, each a zone's key name, a tab and its label (timezones/zoneclocks.h).
inline constexpr const wchar_t* kOtherZoneValues[] = {L"OtherZone1", L"OtherZone2", L"OtherZone3"};
inline constexpr wchar_t kWakeForRemindersValue[] = L"WakeForReminders";
// Not a choice: where the user last put the clock (ReadUserPlace).
inline constexpr wchar_t kUserPlaceValue[] = L"UserPlace";
// Not a choice: how far the reminders have been checked, an instant of UTC (ReadUserInstant).
inline constexpr wchar_t kRemindersCheckedValue[] = L"RemindersCheckedUntil";

}  // namespace tavorin::win
