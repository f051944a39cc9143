// What a user's change of a date-time picker does: the picker takes the value and tells its parent.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "controls/datetimepicker.h"

namespace tavorin::win::test {

inline void UserSets(TDateTimePicker& picker, TDateTime value) {
    picker.SetDateTime(value);
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = picker.Handle();
    change.nmhdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(picker.Handle()));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    change.st = ToSystemTime(value);
    ::SendMessageW(::GetParent(picker.Handle()), WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

}  // namespace tavorin::win::test
