// The reminder windows' host and the date text in the user's formats.
#include "reminders/rmdhost.h"
#include <windows.h>
#include "strings.h"

namespace tavorin {

namespace {

TReminderHost& Host() {
    static TReminderHost host;
    return host;
}

bool ToSystemTime(TDateTime value, SYSTEMTIME& st) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    if (y == 0)
        return false;
    st = {};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return true;
}

// Both system calls are asked for the length first.
std::wstring LongDate(const SYSTEMTIME& st) {
    int n = ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring s(n, L'\0');
    n = ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, s.data(), n);
    s.resize(n > 0 ? n - 1 : 0);
    return s;
}

std::wstring TimeText(const SYSTEMTIME& st) {
    int n = ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring s(n, L'\0');
    n = ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, s.data(), n);
    s.resize(n > 0 ? n - 1 : 0);
    return s;
}

}  // namespace

void SetReminderHost(TReminderHost host) {
    Host() = std::move(host);
}

const TReminderHost& ReminderHost() {
    return Host();
}

std::u16string ReminderDateTimeText(TDateTime value) {
    SYSTEMTIME st;
    if (!ToSystemTime(value, st))
        return {};
    return win::ToU16(LongDate(st) + L" \u25C8 " + TimeText(st));
}

std::u16string HostDateTimeText(TDateTime value) {
    const auto& format = Host().DateTimeText;
    return format ? format(value) : ReminderDateTimeText(value);
}

}  // namespace tavorin
