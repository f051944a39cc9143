// Writes the clock's settings with the default style and one reminder due in the given seconds (5 unless told),
// for measuring the clock while a reminder window is open (bench/reminder.sh); with --close it closes the
// reminder windows shown in this prefix instead. Run by hand; not a test.
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/memorystream.h"
#include "clock/clockstyle.h"
#include "clock/stylefile.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"

using namespace tavorin;

namespace {

BOOL CALLBACK CloseReminderWindow(HWND wnd, LPARAM closed) {
    wchar_t name[64];
    if (::IsWindowVisible(wnd) && ::GetClassNameW(wnd, name, 64) && std::wstring(name).rfind(L"TShowRmdForm", 0) == 0) {
        ::PostMessageW(wnd, WM_CLOSE, 0, 0);
        ++*reinterpret_cast<int*>(closed);
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wstring(argv[1]) == L"--close") {
        int closed = 0;
        ::EnumWindows(CloseReminderWindow, reinterpret_cast<LPARAM>(&closed));
        std::wprintf(L"%d closed\n", closed);
        return closed > 0 ? 0 : 1;
    }
    const int seconds = argc > 1 ? _wtoi(argv[1]) : 5;
    TClockStyle style;
    win::LoadDefaultStyle(style);
    TMemoryStream styleBytes;
    style.SaveStyleToStream(styleBytes);
    TSettingsStore values;
    TReminder reminder;
    reminder.StartTime = Now() + seconds / 86400.0;
    reminder.Note = u"Measured";
    values.Reminders.Add(reminder);
    values.RmdPlaySound = false;  // nothing to play on a test machine
    TMemoryStream out;
    WriteSettings(out, values, 0, 0, styleBytes);
    const std::wstring path = win::SettingsFilePath();
    if (path.empty() || !win::ForceDirectories(path.substr(0, path.find_last_of(L'\\'))))
        return 1;
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(out.Data()), static_cast<std::streamsize>(out.Size()));
    // Planned from now, not from a mark of an earlier run.
    win::DeleteUserChoice(win::kRemindersCheckedValue);
    std::wprintf(L"%ls\n", path.c_str());
    return 0;
}
