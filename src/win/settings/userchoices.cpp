/*
 * Reads and writes single DWORD values under the user's registry key, opening and closing the key
 * on each call, so no handle or cached value is shared. Load builds a full set of choices on top
 * of this, replacing what is missing or not allowed with defaults.
 */
#include "settings/userchoices.h"

namespace tavorin::win {

std::optional<DWORD> ReadUserChoice(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, value = 0, size = sizeof(value);
    const LONG r = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    // A value of another type or length counts as absent, so callers fall back to their default.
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

namespace {

bool ReadFlag(const wchar_t* name, bool fallback) {
    const auto v = ReadUserChoice(name);
    return v ? *v != 0 : fallback;
}

template <size_t N>
int ReadOneOf(const wchar_t* name, const int (&allowed)[N], int fallback) {
    const auto v = ReadUserChoice(name);
    if (!v)
        return fallback;
    // Only listed values pass: a stored snooze of 7 gives the fallback 10, a stored 15 is kept.
    for (int a : allowed)
        if (static_cast<DWORD>(a) == *v)
            return a;
    return fallback;
}

}  // namespace

TUserChoices TUserChoices::Load() {
    // The member initialisers supply the defaults, each passed below as its own fallback.
    TUserChoices c;
    c.ScaleWithDisplay = ReadFlag(kScaleWithDisplayValue, c.ScaleWithDisplay);
    c.SnoozeMinutes = ReadOneOf(kSnoozeMinutesValue, kSnoozeMinutes, c.SnoozeMinutes);
    c.ClickThrough = ReadFlag(kClickThroughValue, c.ClickThrough);
    c.OpacityPercent = ReadOneOf(kOpacityPercentValue, kOpacityPercents, c.OpacityPercent);
    return c;
}

}  // namespace tavorin::win
