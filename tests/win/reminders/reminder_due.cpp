// Writes the clock's settings with the default style and one reminder due in the given seconds (5 unless told),
// for measuring the clock while a reminder window is open (bench/reminder.sh). Run by hand; not a test.
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <fstream>

#include "base/memorystream.h"
#include "clock/clockstyle.h"
#include "clock/stylefile.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"

using namespace tavorin;

int wmain(int argc, wchar_t** argv) {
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
