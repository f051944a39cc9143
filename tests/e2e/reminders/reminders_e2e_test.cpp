// The reminder window of the running clock. Each test writes reminders into the clock's settings file before the
// clock starts, so they fall due a little later while it runs: reminders due together share one window whose page
// holds them all and shows the newest; the face's rainbow runs exactly while the window is open; the automatic
// close counts again from a later reminder; closing removes the page and its picture; a due reminder ends the
// screen saver. The browser control has no HTML engine under Wine, so the page file and the address the window
// navigated to (the test build's TAVORIN_TEST_REMINDER_LOG) are what is checked.
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "base/datetime.h"
#include "base/memorystream.h"
#include "clockcopy.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "reminders/record.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "strings.h"

using namespace tavorin;
using namespace tavorin::e2e;

namespace {

// Seconds from writing the settings to the first reminder: the clock must have started (and read them) by then,
// which under a loaded Wine can take a while.
constexpr int kLeadSeconds = 20;
constexpr DWORD kLongWait = 60000;
const wchar_t kLogVariable[] = L"TAVORIN_TEST_REMINDER_LOG";
const wchar_t kPageFile[] = L"remind.html";
const wchar_t kPictureFile[] = L"remindbackgr.jpg";

std::wstring TempPath(const std::wstring& name) {
    wchar_t buf[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, buf);
    std::wstring folder(buf, n <= MAX_PATH ? n : 0);
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return folder + name;
}

std::wstring LogPath() {
    return TempPath(L"tavorin-reminder-test.log");
}

bool Exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::string text = ReadFile(LogPath());
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')  // written in text mode
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The local time in whole seconds plus the lead.
TDateTime DueIn(int seconds) {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return EncodeDate(st.wYear, st.wMonth, st.wDay) + EncodeTime(st.wHour, st.wMinute, st.wSecond, 0) +
           seconds / 86400.0;
}

TReminder Reminder(TDateTime start, std::u16string note) {
    TReminder r;
    r.StartTime = start;
    r.Note = std::move(note);
    return r;
}

// The file a fresh clock saves when it quits: every test's settings start from it.
std::vector<std::uint8_t>& DefaultFile() {
    static std::vector<std::uint8_t> bytes;
    return bytes;
}

void RemoveSettings() {
    const std::wstring file = win::SettingsFilePath();
    if (file.empty())
        return;
    ::DeleteFileW(file.c_str());
    ::DeleteFileW(win::SettingsTempPath(file).c_str());
    ::DeleteFileW(win::SettingsBadPath(file).c_str());
    ::RemoveDirectoryW(file.substr(0, file.find_last_of(L'\\')).c_str());
}

void WriteSettingsFile(const std::vector<TReminder>& reminders, bool autoClose) {
    TMemoryStream in;
    in.LoadFromBytes(DefaultFile());
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream style;
    ReadSettings(in, values, left, top, style);
    values.Reminders.Clear();
    for (const TReminder& r : reminders)
        values.Reminders.Add(r);
    values.RmdPlaySound = false;  // nothing to play on a test machine
    values.AutoCloseReminder = autoClose;
    TMemoryStream out;
    WriteSettings(out, values, left, top, style);
    const std::wstring path = win::SettingsFilePath();
    ASSERT_TRUE(win::ForceDirectories(path.substr(0, path.find_last_of(L'\\'))));
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(out.Data()), static_cast<std::streamsize>(out.Size()));
}

struct ReminderSearch {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK MatchReminderWindow(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<ReminderSearch*>(lp);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(wnd, &owner);
    wchar_t name[64];
    if (owner == s->pid && ::IsWindowVisible(wnd) && ::GetClassNameW(wnd, name, 64) &&
        std::wstring(name).rfind(L"TShowRmdForm", 0) == 0)
        s->found.push_back(wnd);
    return TRUE;
}

// Shown top-level reminder windows of the process (the class name may carry a drop-shadow suffix).
std::vector<HWND> ReminderWindows(DWORD pid) {
    ReminderSearch search{pid, {}};
    ::EnumWindows(&MatchReminderWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A rectangle of the screen as 32-bit pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgra;
};

Picture Grab(const RECT& r) {
    Picture p;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
        ::GdiFlush();
        const auto* b = static_cast<const std::uint8_t*>(bits);
        p.bgra.assign(b, b + static_cast<std::size_t>(p.width) * p.height * 4);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return p;
}

// The share of pixels of which some colour differs by more than a faint step.
double ChangedShare(const Picture& a, const Picture& b) {
    if (a.bgra.size() != b.bgra.size() || a.bgra.empty())
        return -1;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.bgra.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.bgra[i + c] - b.bgra[i + c]) > 6) {
                ++changed;
                break;
            }
    return static_cast<double>(changed) / (a.bgra.size() / 4);
}

double Seconds(DWORD from, DWORD to) {
    return (to - from) / 1000.0;
}

class ReminderWindowOfTheClock : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RemoveSettings();
        BlockView block;
        ClockCopy clock(L"");
        if (clock.WaitRunning(block) && clock.Quit()) {
            const std::string bytes = ReadFile(win::SettingsFilePath());
            DefaultFile().assign(bytes.begin(), bytes.end());
        }
    }
    static void TearDownTestSuite() { RemoveSettings(); }

    void SetUp() override {
        ASSERT_FALSE(DefaultFile().empty()) << "a fresh clock did not save its settings";
        ASSERT_TRUE(NoClockLeft())
            << "a clock from an earlier test still runs";
        RemoveLeftovers();
        ASSERT_TRUE(::SetEnvironmentVariableW(kLogVariable, LogPath().c_str()));
        // The reminder window opens centred on the cursor: away from the clock in the top right corner.
        ::SetCursorPos(200, 400);
    }

    void TearDown() override {
        if (clock_ && clock_->Started() && clock_->WaitEnd(0) == -1) {
            EXPECT_TRUE(clock_->Quit()) << "the clock did not quit when asked";
        }
        clock_.reset();  // ends it if it is still there
        ::SetEnvironmentVariableW(kLogVariable, nullptr);
        RemoveLeftovers();
        RemoveSettings();
    }

    static void RemoveLeftovers() {
        ::DeleteFileW(LogPath().c_str());
        ::DeleteFileW(TempPath(kPageFile).c_str());
        ::DeleteFileW(TempPath(kPictureFile).c_str());
    }

    void StartClock() {
        clock_ = std::make_unique<ClockCopy>(L"");
        ASSERT_TRUE(clock_->WaitRunning(block_)) << "the clock did not start";
    }

    bool WaitForShown(std::size_t count, DWORD timeoutMs) {
        return WaitUntil([&] { return LogLines().size() >= count; }, timeoutMs);
    }

    std::string PageAddress(int n) const {
        return Lower(win::WideToUtf8(TempPath(kPageFile)) + "#remind" + std::to_string(n));
    }

    BlockView block_;
    std::unique_ptr<ClockCopy> clock_;
};

TEST_F(ReminderWindowOfTheClock, RemindersDueTogetherShareOneWindowWithTheRainbowUntilItCloses) {
    const TDateTime due = DueIn(kLeadSeconds);
    WriteSettingsFile({Reminder(due, u"Alpha"), Reminder(due, u"Bravo")}, false);
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const DWORD pid = clock_->Pid();
    RECT face{};
    ASSERT_TRUE(::GetWindowRect(clock_->main, &face));
    ::Sleep(3000);  // the face drawn
    const Picture plain = Grab(face);
    ASSERT_TRUE(LogLines().empty()) << "the reminders fell due before the first picture; start was too slow";

    ASSERT_TRUE(WaitForShown(2, kLeadSeconds * 1000 + kLongWait)) << "the two reminders were not shown";
    ::Sleep(1000);
    const std::vector<HWND> windows = ReminderWindows(pid);
    ASSERT_EQ(windows.size(), 1u) << "one window for both reminders";
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Lower(lines[0]), PageAddress(1));
    EXPECT_EQ(Lower(lines[1]), PageAddress(2)) << "the window shows the second reminder";

    const std::string page = ReadFile(TempPath(kPageFile));
    const std::size_t first = page.find("<h1><a name=\"remind1\">");
    const std::size_t second = page.find("<h1><a name=\"remind2\">");
    EXPECT_NE(first, std::string::npos) << page;
    EXPECT_NE(second, std::string::npos) << page;
    EXPECT_LT(first, second);
    EXPECT_NE(page.find("<p>Alpha</p>"), std::string::npos) << page;
    EXPECT_NE(page.find("<p>Bravo</p>"), std::string::npos) << page;
    EXPECT_NE(page.find("background=\"remindbackgr.jpg\""), std::string::npos) << page;
    const std::string picture = ReadFile(TempPath(kPictureFile));
    ASSERT_GE(picture.size(), 2u) << "the page's background picture was not written";
    EXPECT_EQ(static_cast<unsigned char>(picture[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(picture[1]), 0xD8) << "a JPEG picture";

    // The rainbow fades in, so its colours are well under way after a few seconds.
    ::Sleep(3000);
    const Picture open1 = Grab(face);
    ::Sleep(1000);
    const Picture open2 = Grab(face);

    ::PostMessageW(windows[0], WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReminderWindows(pid).empty(); }, kLongWait)) << "the window did not close";
    EXPECT_TRUE(WaitUntil([] { return !Exists(TempPath(kPageFile)) && !Exists(TempPath(kPictureFile)); }, 15000))
        << "closing leaves remind.html or remindbackgr.jpg behind";
    ::Sleep(1500);
    const Picture closed1 = Grab(face);
    ::Sleep(1000);
    const Picture closed2 = Grab(face);

    const double moving = ChangedShare(open1, open2), tinted = ChangedShare(plain, open2);
    const double still = ChangedShare(closed1, closed2), restored = ChangedShare(plain, closed2);
    std::printf("changed share of the face: open %.3f (against plain %.3f), closed %.3f (against plain %.3f)\n",
                moving, tinted, still, restored);
    // Only the hands move on a plain face; the rainbow recolours nearly all of it.
    EXPECT_GT(moving, 0.3) << "the rainbow does not run while the window is open";
    EXPECT_GT(tinted, 0.3) << "the face is not tinted while the window is open";
    EXPECT_LT(still, 0.1) << "the face still changes after the window closed";
    EXPECT_LT(restored, 0.1) << "the face did not return to its plain colours";
    EXPECT_TRUE(::IsWindow(clock_->main)) << "the clock runs on";
}

TEST_F(ReminderWindowOfTheClock, AutoCloseCountsAgainFromALaterReminder) {
    const TDateTime due = DueIn(kLeadSeconds);
    WriteSettingsFile({Reminder(due, u"First"), Reminder(due + 20 / 86400.0, u"Second")}, true);
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const DWORD pid = clock_->Pid();

    ASSERT_TRUE(WaitForShown(1, kLeadSeconds * 1000 + kLongWait)) << "the first reminder was not shown";
    const DWORD firstShown = ::GetTickCount();
    ASSERT_TRUE(WaitForShown(2, 20000 + kLongWait)) << "the second reminder was not shown";
    const DWORD secondShown = ::GetTickCount();
    EXPECT_EQ(ReminderWindows(pid).size(), 1u) << "the second reminder joins the open window";
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Lower(lines[1]), PageAddress(2));

    ASSERT_TRUE(WaitUntil([&] { return ReminderWindows(pid).empty(); }, 30000 + kLongWait))
        << "the window did not close by itself";
    const DWORD closed = ::GetTickCount();
    std::printf("shown at 0 s and %.1f s, closed at %.1f s\n", Seconds(firstShown, secondShown),
                Seconds(firstShown, closed));
    // The timer only ever runs late, so the close comes no earlier than 30 ticks after the count restarted
    // (less the part of a tick already gone and the polling here).
    EXPECT_GE(Seconds(secondShown, closed), 28.0) << "the second reminder did not restart the 30-second count";
    EXPECT_TRUE(WaitUntil([] { return !Exists(TempPath(kPageFile)) && !Exists(TempPath(kPictureFile)); }, 15000))
        << "the automatic close leaves remind.html or remindbackgr.jpg behind";
    EXPECT_TRUE(::IsWindow(clock_->main)) << "the clock runs on";
}

TEST_F(ReminderWindowOfTheClock, ADueReminderEndsTheScreenSaver) {
    const TDateTime due = DueIn(kLeadSeconds + 10);
    WriteSettingsFile({Reminder(due, u"Wake")}, false);
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const DWORD pid = clock_->Pid();

    // A later start with the switch hands the saver to the running clock.
    ClockCopy request(L"/SCRSAVE");
    EXPECT_EQ(request.WaitEnd(), 0);
    const HWND saver = WaitForWindow(pid, nullptr, L"Quillabee Screen Saver", kLongWait);
    ASSERT_NE(saver, nullptr) << "the saver did not start";
    ASSERT_TRUE(LogLines().empty()) << "the reminder fell due before the saver was up; start was too slow";

    // The reminder's end hides the saver at once (before the reminder window opens); a saver that ended on its
    // own would go before the reminder's time.
    ASSERT_TRUE(WaitUntil([&] { return !LogLines().empty() || !::IsWindowVisible(saver); },
                          (kLeadSeconds + 10) * 1000 + kLongWait))
        << "neither the reminder nor the end of the saver came";
    EXPECT_GE(DueIn(1), due) << "the saver ended before the reminder fell due";
    EXPECT_TRUE(WaitUntil([&] { return LogLines().size() == 1; }, 15000)) << "the reminder was not shown";
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(saver) || !::IsWindowVisible(saver); }, 15000))
        << "the saver still runs";
    EXPECT_TRUE(WaitUntil([&] { return ReminderWindows(pid).size() == 1; }, 15000)) << "no reminder window";
    EXPECT_TRUE(::IsWindow(clock_->main)) << "the clock runs on";
}

// Started by the launcher while no clock runs, the copy exists only for the saver and ends with it; a reminder
// that falls due meanwhile has already left the list, so the copy must stay until its window is closed.
TEST_F(ReminderWindowOfTheClock, ASaverOnlyCopyStaysForItsReminderAndEndsWhenItIsClosed) {
    const TDateTime due = DueIn(kLeadSeconds + 10);
    WriteSettingsFile({Reminder(due, u"Wake")}, false);
    clock_ = std::make_unique<ClockCopy>(L"/SCRSAVE");
    ASSERT_TRUE(clock_->WaitRunning(block_)) << "the clock did not start";
    const DWORD pid = clock_->Pid();
    const HWND saver = WaitForWindow(pid, nullptr, L"Quillabee Screen Saver", kLongWait);
    ASSERT_NE(saver, nullptr) << "the saver did not start";
    ASSERT_TRUE(LogLines().empty()) << "the reminder fell due before the saver was up; start was too slow";

    ASSERT_TRUE(WaitForShown(1, (kLeadSeconds + 10) * 1000 + kLongWait)) << "the reminder was not shown";
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(saver) || !::IsWindowVisible(saver); }, 15000))
        << "the saver still runs";
    ::Sleep(3000);
    const std::vector<HWND> windows = ReminderWindows(pid);
    ASSERT_EQ(windows.size(), 1u) << "the reminder window did not stay";
    EXPECT_EQ(clock_->WaitEnd(0), -1) << "the copy ended under its reminder";

    ::PostMessageW(windows[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(clock_->WaitEnd(kLongWait), 0) << "the copy did not end after its reminder was closed";
    EXPECT_FALSE(Exists(TempPath(kPageFile)));
    EXPECT_FALSE(Exists(TempPath(kPictureFile)));
    clock_.reset();
}

}  // namespace
