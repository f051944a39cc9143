// Date and time pickers on SysDateTimePick32.
#include "controls/datetimepicker.h"
#include "controls/commoncontrols.h"

namespace tavorin::win {

namespace {

void EnsureDateClasses() {
    static const bool done = InitCommonControlClasses(ICC_DATE_CLASSES);
    (void)done;
}

}  // namespace

SYSTEMTIME ToSystemTime(TDateTime value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    // SYSTEMTIME counts weekdays from 0 for Sunday, hence the 1 taken off. When the year decodes
    // to 0 there is no date to ask about, and the weekday stays 0.
    st.wDayOfWeek = static_cast<WORD>(year ? DayOfWeek(value) - 1 : 0);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    st.wMilliseconds = static_cast<WORD>(msec);
    return st;
}

TDateTime FromSystemTime(const SYSTEMTIME& st) {
    TDateTime date = 0, time = 0;
    // Date and time fail separately: a date that cannot be encoded with a time of 13:30 gives day
    // 0 at 13:30. DateTime is stricter and returns 0 when either part fails.
    if (!TryEncodeDate(st.wYear, st.wMonth, st.wDay, date))
        date = 0;
    if (!TryEncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, time))
        time = 0;
    return ComposeDateTime(date, time);
}

TDateTimePicker::TDateTimePicker(TControl& parent, TDateTimeKind kind, TDTDateFormat format) : kind_(kind) {
    EnsureDateClasses();
    SetColor(clWindow);
    DWORD style = WS_VISIBLE | WS_TABSTOP;
    // The format argument matters for date pickers only; a time picker ignores it.
    if (kind == dtkTime)
        style |= DTS_TIMEFORMAT;
    else
        style |= format == dfLong ? DTS_LONGDATEFORMAT : DTS_SHORTDATEFORMAT;
    CreateChild(parent, DATETIMEPICK_CLASSW, L"", style);
}

TDateTimePicker::~TDateTimePicker() {
    // Destroyed here, while this class's HandleReflected is still in force; in the base destructor
    // the override would be gone.
    DestroyHandle();
}

TDateTime TDateTimePicker::DateTime() const {
    SYSTEMTIME st{};
    if (::SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return 0;
    TDateTime date = 0, time = 0;
    // Milliseconds are passed as 0, so the result holds whole seconds whatever the control
    // reports.
    if (!TryEncodeDate(st.wYear, st.wMonth, st.wDay, date) ||
        !TryEncodeTime(st.wHour, st.wMinute, st.wSecond, 0, time))
        return 0;
    return ComposeDateTime(date, time);
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    // Without a year there is no valid SYSTEMTIME to send, so the control keeps what it shows.
    if (y == 0)
        return;
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    ::SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

bool TDateTimePicker::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // The message is tested first because lp points to an NMHDR only for WM_NOTIFY.
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == DTN_DATETIMECHANGE) {
        if (OnChange)
            OnChange(*this);
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
