// Writes the clock's settings with the default style and one reminder due in the given seconds (5 unless told),
// for measuring the clock while a reminder window is open (bench/reminder.sh); with two more numbers, EVERY and
// COUNT, COUNT reminders, EVERY seconds apart (bench/day.sh). With --close it closes the reminder windows shown in
// this prefix instead; with --check it reads the settings file the clock wrote and writes it again from what was
// read: the file's layout is kept when the two are the same bytes. Run by hand; not a test.
#include <windows.h>

#include <algorithm>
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

#include <iterator>
#include <vector>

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

// The settings file read and written again; 0 when the bytes are the same.
int CheckLayout() {
    const std::wstring path = win::SettingsFilePath();
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) {
        std::wprintf(L"no settings file %ls\n", path.c_str());
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TMemoryStream stream;
    stream.LoadFromBytes(bytes.data(), bytes.size());
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream style;
    TMemoryStream again;
    try {
        ReadSettings(stream, values, left, top, style);
        WriteSettings(again, values, left, top, style);
    } catch (const std::exception& e) {
        std::wprintf(L"refused: %hs (%zu bytes)\n", e.what(), bytes.size());
        return 1;
    }
    const auto* data = reinterpret_cast<const char*>(again.Data());
    std::size_t same = 0;
    while (same < bytes.size() && same < static_cast<std::size_t>(again.Size()) && bytes[same] == data[same])
        ++same;
    if (same != bytes.size() || same != static_cast<std::size_t>(again.Size())) {
        std::wprintf(L"layout differs: %zu bytes read, %zu written again, first difference at byte %zu\n",
                     bytes.size(), static_cast<std::size_t>(again.Size()), same);
        return 1;
    }
    std::wprintf(L"layout kept: %zu bytes, %d reminders, clock state %d, bar %d, at %d,%d\n", bytes.size(),
                 static_cast<int>(values.Reminders.Count()), static_cast<int>(values.ClockState),
                 values.ShowDateTimeBar ? 1 : 0, static_cast<int>(left), static_cast<int>(top));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wstring(argv[1]) == L"--close") {
        int closed = 0;
        ::EnumWindows(CloseReminderWindow, reinterpret_cast<LPARAM>(&closed));
        std::wprintf(L"%d closed\n", closed);
        return closed > 0 ? 0 : 1;
    }
    if (argc > 1 && std::wstring(argv[1]) == L"--check")
        return CheckLayout();
    const int seconds = argc > 1 ? _wtoi(argv[1]) : 5;
    const int every = argc > 3 ? _wtoi(argv[2]) : 0;
    const int count = argc > 3 ? std::max(1, _wtoi(argv[3])) : 1;
    TClockStyle style;
    win::LoadDefaultStyle(style);
    TMemoryStream styleBytes;
    style.SaveStyleToStream(styleBytes);
    TSettingsStore values;
    const double now = Now();
    for (int i = 0; i < count; ++i) {
        TReminder reminder;
        reminder.StartTime = now + (seconds + i * every) / 86400.0;
        reminder.Note = u"Measured";
        values.Reminders.Add(reminder);
    }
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
