/*
 * Keeps single values of one registry key of the current user, typed as numbers, instants or
 * texts. Each basic function opens the key, does one operation and closes it again, so calls share
 * no handle and no cached value. A reader gives nothing unless the stored type and size fit, which
 * lets its caller pick the default. The place is a text in its own format on top of the text
 * functions, and Load builds the whole set of choices from number reads, with the struct's initial
 * values as fallbacks.
 */
#include "settings/userchoices.h"
#include <cmath>
#include "strings.h"

namespace tavorin::win {

std::optional<DWORD> ReadUserChoice(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    // The size goes in as the room available and comes back as the bytes stored; a value larger
    // than the room makes the query fail.
    DWORD type = 0, value = 0, size = sizeof(value);
    const LONG r = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    // The registry does not tie a type to a length, so a REG_DWORD of fewer than four bytes is
    // possible and is refused here.
    if (r != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return std::nullopt;
    return value;
}

bool WriteUserChoice(const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG r = ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

void DeleteUserChoice(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    ::RegDeleteValueW(key, name);
    ::RegCloseKey(key);
}

namespace {

// Days from 1601-01-01, where a FILETIME counts from, to 1899-12-30, where a date-time does.
constexpr double kFileTimeEpochDays = 109205;
// 24 x 60 x 60 seconds of 10,000,000 steps each.
constexpr double kFileTimeStepsPerDay = 864000000000.0;
// 10000-01-01: after the last valid date.
constexpr double kEndOfDates = 2958466;

// Both ends are excluded. The lower one keeps the sum in WriteUserInstant above zero, as its
// conversion to an unsigned number needs.
bool ValidInstant(TDateTime utc) {
    return utc > -kFileTimeEpochDays && utc < kEndOfDates;
}

}  // namespace

std::optional<TDateTime> ReadUserInstant(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, size = sizeof(ULONGLONG);
    ULONGLONG steps = 0;
    const LONG r = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&steps), &size);
    ::RegCloseKey(key);
    if (r != ERROR_SUCCESS || type != REG_QWORD || size != sizeof(steps))
        return std::nullopt;
    // For example, 94,353,120,000,000,000 steps are 109205 days, which gives 0, or 1899-12-30.
    const TDateTime utc = static_cast<double>(steps) / kFileTimeStepsPerDay - kFileTimeEpochDays;
    // A stored zero becomes exactly -109205 and is refused, so it reads like a missing value.
    if (!ValidInstant(utc))
        return std::nullopt;
    return utc;
}

bool WriteUserInstant(const wchar_t* name, TDateTime utc) {
    if (!ValidInstant(utc))
        return false;
    // Present-day instants have more steps than a double can count singly, so a value read back
    // may differ from the one written by some microseconds.
    const ULONGLONG steps = static_cast<ULONGLONG>(std::floor((utc + kFileTimeEpochDays) * kFileTimeStepsPerDay));
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG r = ::RegSetValueExW(key, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&steps), sizeof(steps));
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

std::optional<std::wstring> ReadUserText(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    // Room for 512 characters, the terminating null included when one is stored; a longer value
    // fails the query and reads as nothing.
    wchar_t buffer[512];
    DWORD type = 0, size = sizeof(buffer);
    const LONG r = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    if (r != ERROR_SUCCESS || type != REG_SZ || size % sizeof(wchar_t) != 0)
        return std::nullopt;
    // The length comes from the stored size because a registry string may lack its terminating
    // null. Any nulls at the end are then dropped: "ab" stored in 6 bytes arrives as three
    // characters and leaves as two. An empty text is still a value, distinct from nothing.
    std::wstring text(buffer, size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

// The length is not checked here: ReadUserText returns only what fits its buffer, so callers keep
// to 511 characters.
bool WriteUserText(const wchar_t* name, const std::wstring& text) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG r = ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

std::optional<TUserPlace> ReadUserPlace() {
    const std::optional<std::wstring> text = ReadUserText(kUserPlaceValue);
    return text ? ParseUserPlace(ToU16(*text)) : std::nullopt;
}

bool WriteUserPlace(const TUserPlace& place) {
    return WriteUserText(kUserPlaceValue, ToWide(FormatUserPlace(place)));
}

namespace {

// A stored 0 is a real "off" and wins over a fallback of true; any other number counts as "on".
bool ReadFlag(const wchar_t* name, bool fallback) {
    const auto v = ReadUserChoice(name);
    return v ? *v != 0 : fallback;
}

// Accepts only the listed numbers, compared as DWORDs so that a huge stored value is never turned
// into a negative int. With the snooze list, 15 is returned as it is, while 20 gives the fallback.
template <size_t N>
int ReadOneOf(const wchar_t* name, const int (&allowed)[N], int fallback) {
    const auto v = ReadUserChoice(name);
    if (!v)
        return fallback;
    for (int a : allowed)
        if (static_cast<DWORD>(a) == *v)
            return a;
    return fallback;
}

int ReadHour(const wchar_t* name, int fallback) {
    const auto v = ReadUserChoice(name);
    return v ? ChimeHourOrDefault(*v, fallback) : fallback;
}

}  // namespace

// Every fallback is the member's own initial value, so a default is changed in the struct alone.
// Values are judged one by one: a damaged one leaves the others as stored.
TUserChoices TUserChoices::Load() {
    TUserChoices c;
    c.ScaleWithDisplay = ReadFlag(kScaleWithDisplayValue, c.ScaleWithDisplay);
    c.SnoozeMinutes = ReadOneOf(kSnoozeMinutesValue, kSnoozeMinutes, c.SnoozeMinutes);
    c.ClickThrough = ReadFlag(kClickThroughValue, c.ClickThrough);
    c.OpacityPercent = ReadOneOf(kOpacityPercentValue, kOpacityPercents, c.OpacityPercent);
    c.ShowMissedReminders = ReadFlag(kShowMissedRemindersValue, c.ShowMissedReminders);
    c.AlwaysStartAtCorner = ReadFlag(kAlwaysStartAtCornerValue, c.AlwaysStartAtCorner);
    c.HourlyChime = ReadFlag(kHourlyChimeValue, c.HourlyChime);
    c.ChimeQuietFrom = ReadHour(kChimeQuietFromValue, c.ChimeQuietFrom);
    c.ChimeQuietTo = ReadHour(kChimeQuietToValue, c.ChimeQuietTo);
    c.AvoidFullScreen = ReadFlag(kAvoidFullScreenValue, c.AvoidFullScreen);
    c.WarnBeforeShutDown = ReadFlag(kWarnBeforeShutDownValue, c.WarnBeforeShutDown);
    c.WakeForReminders = ReadFlag(kWakeForRemindersValue, c.WakeForReminders);
    return c;
}

}  // namespace tavorin::win
