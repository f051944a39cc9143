// The reminder window of the running clock. Each test writes reminders into the clock's settings file before the
// clock starts, so they fall due a little later while it runs: reminders due together share one window whose page
// holds them all and shows the newest; the face's rainbow runs exactly while the window is open; the automatic
// close counts again from a later reminder; closing removes the page and its picture; a due reminder ends the
// screen saver. The browser control has no HTML engine under Wine, so the page file and the address the window
// navigated to (the test build's TAVORIN_TEST_REMINDER_LOG) are what is checked.
// Reminders that fell due while the computer slept come once, on one page, at the resume (the clock's thread held
// still in between). The cases of ClockAcrossDaylightSaving run only under tests/e2e/with_faketime.sh (CTest entry
// e2e_reminders_daylight_saving): each clock starts at an instant of 2027 in Europe/Berlin written for it into
// libfaketime's time file, just before daylight saving starts or ends, and runs across the change. Those of
// MissedWhileNotRunning (e2e_reminders_missed) close the clock one day and start it the next.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "base/datetime.h"
#include "base/memorystream.h"
#include "clockcopy.h"
#include "core/settings/settings_test_util.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "pictures/pngcodec.h"
#include "reminders/record.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "settings/userchoices.h"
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

// How far the reminders were checked and the choice to show missed ones: each test starts without them.
void RemoveReminderValues() {
    win::DeleteUserChoice(win::kRemindersCheckedValue);
    win::DeleteUserChoice(win::kShowMissedRemindersValue);
}

void WriteSettingsFile(const std::vector<TReminder>& reminders, bool autoClose, std::uint8_t clockState = 0) {
    // The clock starts at the file's place (the corner), not where an earlier test dragged it, which the reminder
    // window might cover.
    win::DeleteUserChoice(win::kUserPlaceValue);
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
    values.ClockState = clockState;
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
        RemoveReminderValues();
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
        RemoveReminderValues();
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

    // The rainbow fades in and runs while the window is open: pictures are compared until both show (within a
    // bound, never after a fixed pause: a loaded machine draws few frames a second).
    const Picture open1 = Grab(face);
    Picture open2;
    double moving = 0, tinted = 0;
    WaitUntil(
        [&] {
            ::Sleep(250);
            open2 = Grab(face);
            moving = ChangedShare(open1, open2);
            tinted = ChangedShare(plain, open2);
            return moving > 0.3 && tinted > 0.3;
        },
        kLongWait);

    ::PostMessageW(windows[0], WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReminderWindows(pid).empty(); }, kLongWait)) << "the window did not close";
    EXPECT_TRUE(WaitUntil([] { return !Exists(TempPath(kPageFile)) && !Exists(TempPath(kPictureFile)); }, 15000))
        << "closing leaves remind.html or remindbackgr.jpg behind";
    // Back to the plain face (waited for within a bound), and then it stays plain.
    Picture closed1;
    double restored = 1;
    WaitUntil(
        [&] {
            ::Sleep(250);
            closed1 = Grab(face);
            restored = ChangedShare(plain, closed1);
            return restored >= 0 && restored < 0.1;
        },
        kLongWait);
    ::Sleep(1500);
    const Picture closed2 = Grab(face);
    const double still = ChangedShare(closed1, closed2);
    restored = std::max(restored, ChangedShare(plain, closed2));
    std::printf("changed share of the face: open %.3f (against plain %.3f), closed %.3f (against plain %.3f)\n",
                moving, tinted, still, restored);
    // Only the hands move on a plain face; the rainbow recolours nearly all of it.
    EXPECT_GT(moving, 0.3) << "the rainbow does not run while the window is open";
    EXPECT_GT(tinted, 0.3) << "the face is not tinted while the window is open";
    EXPECT_LT(still, 0.1) << "the face still changes after the window closed";
    EXPECT_LT(restored, 0.1) << "the face did not return to its plain colours";
    EXPECT_TRUE(::IsWindow(clock_->main)) << "the clock runs on";
}

// Another program's window filling the screen, as a game or a film does (win_fullscreen_window): a clock kept on
// top hides while it is in front, and a reminder that falls due meanwhile is a balloon of the tray icon (the test
// build logs it beside the navigations), no window; once the program ends the clock is back and the window opens
// with the reminder.
class FullScreenProgram {
  public:
    FullScreenProgram() : process_(BinDir() + L"\\win_fullscreen_window.exe", L"cover") {
        WaitUntil([this] { return (wnd_ = ::FindWindowW(L"TavorinTestFullScreen", nullptr)) != nullptr; }, 20000);
        // A program just started may not be allowed to take the foreground itself.
        if (wnd_ && ::GetForegroundWindow() != wnd_)
            ::SetForegroundWindow(wnd_);
    }
    bool InFront() const { return wnd_ && ::GetForegroundWindow() == wnd_; }
    bool Close() {
        if (wnd_)
            ::PostMessageW(wnd_, WM_CLOSE, 0, 0);
        return process_.WaitExit(10000);
    }

  private:
    RunningProgram process_;
    HWND wnd_ = nullptr;
};

TEST_F(ReminderWindowOfTheClock, OverAFullScreenProgramTheClockHidesAndTheReminderWaits) {
    const TDateTime due = DueIn(kLeadSeconds);
    WriteSettingsFile({Reminder(due, u"Film night")}, false, 1);
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const DWORD pid = clock_->Pid();
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(clock_->main) != FALSE; }, kLongWait));
    FullScreenProgram film;
    ASSERT_TRUE(WaitUntil([&] { return film.InFront(); }, 10000)) << "the full-screen program never came in front";
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(clock_->main); }, 10000)) << "the clock stayed on top";
    ASSERT_TRUE(LogLines().empty()) << "the reminder fell due before the program was in front; start was too slow";

    ASSERT_TRUE(WaitForShown(1, kLeadSeconds * 1000 + kLongWait)) << "no balloon";
    EXPECT_EQ(LogLines()[0], "balloon Tavorin reminder: Film night");
    ::Sleep(2500);
    EXPECT_EQ(LogLines().size(), 1u) << "shown over the program";
    EXPECT_TRUE(ReminderWindows(pid).empty()) << win::WideToUtf8(DescribeWindows(pid));
    EXPECT_FALSE(::IsWindowVisible(clock_->main));

    ASSERT_TRUE(film.Close()) << "the full-screen program did not end";
    const DWORD ended = ::GetTickCount();
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(clock_->main) != FALSE; }, 10000)) << "the clock stayed hidden";
    std::printf("the clock was back %.1f s after the program ended\n", Seconds(ended, ::GetTickCount()));
    ASSERT_TRUE(WaitForShown(2, 10000)) << "the reminder was not shown after the program ended";
    EXPECT_EQ(Lower(LogLines()[1]), PageAddress(1));
    EXPECT_TRUE(WaitUntil([&] { return ReminderWindows(pid).size() == 1; }, 10000));
    EXPECT_TRUE(::GetWindowLongW(clock_->main, GWL_EXSTYLE) & WS_EX_TOPMOST) << "back, but not on top";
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

// The page of missed reminders as the window wrote it holds the heading and each note.
void ExpectMissedPage(const std::vector<std::string>& notes) {
    const std::string page = ReadFile(TempPath(kPageFile));
    const std::size_t heading = page.find("<h1><a name=\"missed1\">Missed while Tavorin was not running</a></h1>");
    EXPECT_NE(heading, std::string::npos) << page;
    for (const std::string& note : notes) {
        const std::size_t at = page.find("<p>" + note + "</p>");
        EXPECT_NE(at, std::string::npos) << note << " is not on the page\n" << page;
        if (at != std::string::npos)
            EXPECT_GT(at, heading) << note << " is not under the heading";
    }
}

// The clock's thread is held still (as a suspended computer holds it) while a one-time and a daily reminder fall
// due; at the resume both come on one page, once, and nothing more follows.
TEST_F(ReminderWindowOfTheClock, WhatFellDueWhileAsleepComesOnOnePageAtTheResume) {
    const TDateTime once = DueIn(kLeadSeconds + 5), daily = DueIn(kLeadSeconds + 7);
    TReminder dailyReminder = Reminder(daily - 1, u"Daily");
    dailyReminder.RepeatKind = rkEveryUnit;
    dailyReminder.UnitOrOrder = ruDay;
    WriteSettingsFile({Reminder(once, u"Once"), dailyReminder}, false);
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const DWORD pid = clock_->Pid();
    ::Sleep(2000);  // a tick or two: the clock has checked its list up to now
    ASSERT_TRUE(LogLines().empty()) << "the reminders fell due before the suspension; start was too slow";
    ASSERT_LT(DueIn(3), once) << "too late to sleep through the reminders";
    // The system tells the clock's top-level windows; its application window handles the power messages.
    ::SendMessageTimeoutW(clock_->app, WM_POWERBROADCAST, PBT_APMSUSPEND, 0, SMTO_BLOCK, 10000, nullptr);

    DWORD thread = ::GetWindowThreadProcessId(clock_->main, nullptr);
    HANDLE handle = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread);
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(::SuspendThread(handle), static_cast<DWORD>(-1));
    while (DueIn(0) < daily + 3.0 / 86400)
        ::Sleep(200);
    // Handled before the timers when the thread runs again, as the system's resume message is.
    ::PostMessageW(clock_->app, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    ::ResumeThread(handle);
    ::CloseHandle(handle);

    ASSERT_TRUE(WaitForShown(1, kLongWait)) << "nothing shown after the resume";
    ::Sleep(1000);
    EXPECT_EQ(ReminderWindows(pid).size(), 1u) << "one window";
    ExpectMissedPage({"Once", "Daily"});
    ::Sleep(4000);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << "shown again after the page of missed ones";
    EXPECT_EQ(Lower(lines[0]), Lower(win::WideToUtf8(TempPath(kPageFile)) + "#missed1"));
    EXPECT_EQ(ReminderWindows(pid).size(), 1u);
}

// The clock's wall clock is libfaketime's, started at an instant written into its time file before each start.
// ---- snooze ----

// The whole file, opened so that the clock may replace it meanwhile: a test that waits for a save reads it again
// and again, and a plain open would make the clock's replacing of the file fail (the save lost).
std::string ReadShared(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string bytes;
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

// The reminders of the clock's saved settings file.
std::vector<TReminder> SavedReminders() {
    return tavorin::testing::RemindersOfSettings(ReadShared(win::SettingsFilePath()));
}

BOOL CALLBACK CollectChild(HWND wnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
    return TRUE;
}

HWND ChildOf(HWND root, const wchar_t* className, const wchar_t* text = nullptr) {
    std::vector<HWND> all;
    ::EnumChildWindows(root, &CollectChild, reinterpret_cast<LPARAM>(&all));
    for (HWND wnd : all) {
        wchar_t cls[64] = {}, caption[64] = {};
        ::GetClassNameW(wnd, cls, 64);
        ::GetWindowTextW(wnd, caption, 64);
        if (_wcsicmp(cls, className) == 0 && (!text || std::wstring(caption) == text))
            return wnd;
    }
    return nullptr;
}

// The first column of a list view's rows in another process: the item record and its text live in that process.
std::vector<std::wstring> ListViewFirstColumn(HWND list) {
    std::vector<std::wstring> rows;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(list, &pid);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return rows;
    constexpr SIZE_T kChars = 256;
    auto* remote = static_cast<std::uint8_t*>(
        ::VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; remote && i < count; ++i) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.cchTextMax = static_cast<int>(kChars);
        item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof(LVITEMW));
        wchar_t text[kChars] = {};
        if (!::WriteProcessMemory(process, remote, &item, sizeof(item), nullptr))
            break;
        ::SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(remote));
        if (!::ReadProcessMemory(process, remote + sizeof(LVITEMW), text, sizeof(text) - sizeof(wchar_t), nullptr))
            break;
        rows.emplace_back(text);
    }
    if (remote)
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    ::CloseHandle(process);
    return rows;
}

// The remembered choice of 5 minutes, with the test build's minute of a few seconds: Alt+S adds the reminder, saves
// it at once and closes the window; the options dialog lists it meanwhile; it is shown again once, with its note.
TEST_F(ReminderWindowOfTheClock, SnoozedForFiveMinutesItComesBackOnceListedInTheOptionsMeanwhile) {
    constexpr int kMinuteSeconds = 6;
    struct TForget {
        ~TForget() {
            ::RegDeleteKeyW(HKEY_CURRENT_USER, win::kUserChoicesKey);
            ::SetEnvironmentVariableW(L"TAVORIN_TEST_SNOOZE_MINUTE", nullptr);
        }
    } forget;
    ASSERT_TRUE(win::WriteUserChoice(win::kSnoozeMinutesValue, 5));
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TAVORIN_TEST_SNOOZE_MINUTE", std::to_wstring(kMinuteSeconds).c_str()));
    WriteSettingsFile({Reminder(DueIn(kLeadSeconds), u"Snooze me")}, false);
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const DWORD pid = clock_->Pid();
    ASSERT_TRUE(WaitForShown(1, kLeadSeconds * 1000 + kLongWait)) << "the reminder was not shown";
    ASSERT_TRUE(WaitUntil([&] { return ReminderWindows(pid).size() == 1; }, kLongWait));
    HWND window = ReminderWindows(pid)[0];
    HWND list = ChildOf(window, L"ComboBox");
    ASSERT_NE(list, nullptr) << "no snooze choice";
    EXPECT_EQ(::SendMessageW(list, CB_GETCURSEL, 0, 0), 0) << "the remembered choice, 5 minutes";
    ASSERT_NE(ChildOf(window, L"Button", L"&Snooze"), nullptr);

    // Alt+S as the keyboard gives it.
    ::PostMessageW(window, WM_SYSCHAR, L's', 1 | (1 << 29));
    const TDateTime snoozed = DueIn(0);
    ASSERT_TRUE(WaitUntil([&] { return ReminderWindows(pid).empty(); }, kLongWait)) << "Alt+S did not close it";
    const std::vector<TReminder> saved = SavedReminders();
    ASSERT_EQ(saved.size(), 1u) << "the snooze is in the settings file at once";
    EXPECT_EQ(saved[0].Note, u"Snooze me");
    EXPECT_EQ(saved[0].RepeatKind, rkNoRepeat);
    const double dueAfter = (saved[0].StartTime - snoozed) * 86400;
    EXPECT_NEAR(dueAfter, 5 * kMinuteSeconds, 3) << "due five (test) minutes later";

    // Listed in the options dialog while it waits.
    const DWORD opening = ::GetTickCount();
    {
        ClockCopy request(L"/SCRSAVECFG");
        ASSERT_EQ(request.WaitEnd(), 0);
    }
    HWND dialog = WaitForWindow(pid, L"TOptionsForm", L"Settings", kLongWait);
    ASSERT_NE(dialog, nullptr);
    HWND rows = ChildOf(dialog, WC_LISTVIEWW);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(::SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0), 1);
    const std::vector<std::wstring> texts = ListViewFirstColumn(rows);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Snooze me"), std::wstring::npos) << win::WideToUtf8(texts[0]);
    EXPECT_EQ(LogLines().size(), 1u) << "not shown again while the dialog is open";
    std::printf("dialog open %.1f s after the snooze (due after %.1f s)\n", Seconds(opening, ::GetTickCount()),
                dueAfter);
    HWND close = ChildOf(dialog, L"Button", L"C&lose");
    ASSERT_NE(close, nullptr);
    ::PostMessageW(close, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, kLongWait));

    ASSERT_TRUE(WaitForShown(2, 5 * kMinuteSeconds * 1000 + kLongWait)) << "the snoozed reminder did not come back";
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(Lower(lines[1]), PageAddress(1)) << "a new window";
    EXPECT_NE(ReadFile(TempPath(kPageFile)).find("<p>Snooze me</p>"), std::string::npos) << "with the same note";
    ::Sleep(3 * kMinuteSeconds * 1000 / 2);
    EXPECT_EQ(LogLines().size(), 2u) << "shown once";
    EXPECT_EQ(ReminderWindows(pid).size(), 1u);
}

// ---- the quick timer ----

// A shown top-level window of the process whose class begins so (a drop-shadow class carries a suffix).
HWND ShownWindowOf(DWORD pid, const wchar_t* classPrefix) {
    struct Search {
        DWORD pid;
        const wchar_t* prefix;
        HWND found;
    } search{pid, classPrefix, nullptr};
    struct Match {
        static BOOL CALLBACK Window(HWND wnd, LPARAM lp) {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(wnd, &owner);
            wchar_t cls[64] = {};
            if (owner == s->pid && ::IsWindowVisible(wnd) && ::GetClassNameW(wnd, cls, 64) &&
                std::wstring(cls).rfind(s->prefix, 0) == 0) {
                s->found = wnd;
                return FALSE;
            }
            return TRUE;
        }
    };
    ::EnumWindows(&Match::Window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The screen's rectangle as a PNG in the folder $TAVORIN_SCREENSHOTS names, when that is set.
void SaveScreenshot(const RECT& r, const char* name) {
    const char* folder = std::getenv("TAVORIN_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    const Picture p = Grab(r);
    TRGBAImage image = TRGBAImage::Create(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* from = &p.bgra[(static_cast<std::size_t>(y) * p.width + x) * 4];
            std::uint8_t* to = image.At(x, y);
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = 255;
        }
    // A Unix path reaches this Windows program unchanged; Wine shows the host's root as drive Z:.
    const std::string path = std::string(folder[0] == '/' ? "Z:" : "") + folder + "/" + name;
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Opens the clock's menu as its tray icon does on a right click, then chooses with the keys as a user would: from
// the menu's end "Exit", "About..." and "Remind me in", into its submenu, then `down` more steps (negative: up).
::testing::AssertionResult ChooseRemindMeIn(HWND main, DWORD pid, int down) {
    ::PostMessageW(main, WM_USER + 1, 0, WM_RBUTTONUP);
    if (!WaitUntil([&] { return ShownWindowOf(pid, L"#32768") != nullptr; }, kLongWait))
        return ::testing::AssertionFailure() << "the menu did not open";
    ::Sleep(500);
    std::vector<WORD> keys{VK_UP, VK_UP, VK_UP, VK_RIGHT};
    for (int i = 0; i < std::abs(down); ++i)
        keys.push_back(down > 0 ? VK_DOWN : VK_UP);
    keys.push_back(VK_RETURN);
    for (WORD key : keys) {
        PressKey(key);
        ::Sleep(300);
    }
    if (!WaitUntil([&] { return ShownWindowOf(pid, L"#32768") == nullptr; }, kLongWait))
        return ::testing::AssertionFailure() << "the menu stayed open";
    return ::testing::AssertionSuccess();
}

// "Remind me in", "5 minutes" and "Other…" on the running clock's menu, with the test build's minute of a few
// seconds: each reminder is in the settings file at once, listed in the options dialog, and shown once after its
// minutes with its note, escaped on the page like any note. The box refuses 0 minutes with a message first.
TEST_F(ReminderWindowOfTheClock, TheMenusQuickTimerIsSavedListedAndShownWithItsNote) {
    constexpr int kMinuteSeconds = 6;
    struct TForget {
        ~TForget() { ::SetEnvironmentVariableW(L"TAVORIN_TEST_SNOOZE_MINUTE", nullptr); }
    } forget;
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TAVORIN_TEST_SNOOZE_MINUTE", std::to_wstring(kMinuteSeconds).c_str()));
    WriteSettingsFile({}, false);
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const DWORD pid = clock_->Pid();
    ::Sleep(2000);  // the first show has run

    const TDateTime chosen = DueIn(0);
    ASSERT_TRUE(ChooseRemindMeIn(clock_->main, pid, 0));  // "5 minutes"
    ASSERT_TRUE(WaitUntil([] { return SavedReminders().size() == 1; }, 15000)) << "not saved at once";
    std::vector<TReminder> saved = SavedReminders();
    EXPECT_EQ(saved[0].Note, u"Time is up");
    EXPECT_EQ(saved[0].RepeatKind, rkNoRepeat);
    const double dueAfter = (saved[0].StartTime - chosen) * 86400;
    EXPECT_NEAR(dueAfter, 5 * kMinuteSeconds, 4) << "due five (test) minutes later";

    ASSERT_TRUE(ChooseRemindMeIn(clock_->main, pid, -1));  // "Other…", the last
    HWND box = WaitForWindow(pid, nullptr, L"Remind me in", kLongWait);
    ASSERT_NE(box, nullptr) << "no box for other minutes";
    HWND minutes = ChildOf(box, L"Edit");
    ASSERT_NE(minutes, nullptr);
    HWND note = ::GetWindow(minutes, GW_HWNDNEXT);
    while (note) {
        wchar_t cls[16] = {};
        ::GetClassNameW(note, cls, 16);
        if (_wcsicmp(cls, L"Edit") == 0)
            break;
        note = ::GetWindow(note, GW_HWNDNEXT);
    }
    ASSERT_NE(note, nullptr) << "no note in the box";
    wchar_t noteText[64] = {};
    ::SendMessageW(note, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(noteText));
    EXPECT_STREQ(noteText, L"Time is up") << "the note to begin with";
    RECT boxRect{};
    ::GetWindowRect(box, &boxRect);
    SaveScreenshot(boxRect, "quick-timer-box.png");
    HWND ok = ChildOf(box, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    ::SendMessageW(minutes, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0"));
    ::PostMessageW(ok, BM_CLICK, 0, 0);
    HWND message = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (message = ShownWindowOf(pid, L"TMessageForm")) != nullptr; }, kLongWait))
        << "0 minutes were not refused";
    HWND messageOk = ChildOf(message, L"Button", L"OK");
    ASSERT_NE(messageOk, nullptr);
    ::PostMessageW(messageOk, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ShownWindowOf(pid, L"TMessageForm") == nullptr; }, kLongWait));
    EXPECT_TRUE(::IsWindowVisible(box)) << "the box stays for a correction";
    EXPECT_EQ(SavedReminders().size(), 1u) << "nothing added for 0 minutes";
    ::SendMessageW(minutes, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2"));
    const wchar_t* kNote = L"<b>Tea</b> & \"biscuits\"";
    ::SendMessageW(note, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kNote));
    const TDateTime other = DueIn(0);
    ::PostMessageW(ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, kLongWait)) << "OK did not close the box";
    auto notes = [] {
        std::string text;
        for (const TReminder& r : SavedReminders())
            text += " \"" + win::WideToUtf8(win::ToWide(r.Note)) + "\"";
        return text;
    };
    ASSERT_TRUE(WaitUntil([] { return SavedReminders().size() == 2; }, 15000))
        << "not saved at once; the file holds" << notes() << "; log lines " << LogLines().size();
    saved = SavedReminders();
    const TReminder& second = saved[0].Note == u"Time is up" ? saved[1] : saved[0];
    EXPECT_EQ(second.Note, u"<b>Tea</b> & \"biscuits\"");
    EXPECT_NEAR((second.StartTime - other) * 86400, 2 * kMinuteSeconds, 4);

    // Listed in the options dialog (the timers wait while it is open).
    {
        ClockCopy request(L"/SCRSAVECFG");
        ASSERT_EQ(request.WaitEnd(), 0);
    }
    HWND dialog = WaitForWindow(pid, L"TOptionsForm", L"Settings", kLongWait);
    ASSERT_NE(dialog, nullptr);
    HWND rows = ChildOf(dialog, WC_LISTVIEWW);
    ASSERT_NE(rows, nullptr);
    const std::vector<std::wstring> texts = ListViewFirstColumn(rows);
    ASSERT_EQ(texts.size(), 2u);
    std::wstring both = texts[0] + L"|" + texts[1];
    EXPECT_NE(both.find(L"Time is up"), std::wstring::npos) << win::WideToUtf8(both);
    EXPECT_NE(both.find(L"Tea"), std::wstring::npos) << win::WideToUtf8(both);
    HWND close = ChildOf(dialog, L"Button", L"C&lose");
    ASSERT_NE(close, nullptr);
    ::PostMessageW(close, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, kLongWait));

    ASSERT_TRUE(WaitForShown(2, 5 * kMinuteSeconds * 1000 + kLongWait)) << "the timers were not both shown";
    const std::string page = ReadFile(TempPath(kPageFile));
    EXPECT_NE(page.find("<p>Time is up</p>"), std::string::npos) << page;
    EXPECT_NE(page.find("<p>&#60;b&#62;Tea&#60;&#47;b&#62; &#38; &#34;biscuits&#34;</p>"), std::string::npos)
        << "the note escaped\n" << page;
    EXPECT_EQ(page.find("<b>Tea"), std::string::npos) << page;
    ::Sleep(3 * kMinuteSeconds * 1000 / 2);
    EXPECT_EQ(LogLines().size(), 2u) << "each shown once";
    EXPECT_EQ(ReminderWindows(pid).size(), 1u);
}

class ClockAcrossDaylightSaving : public ReminderWindowOfTheClock {
  protected:
    static const char* TimeFile() {
        const char* file = std::getenv("FAKETIME_TIMESTAMP_FILE");
        return file && *file ? file : nullptr;
    }
    static void SetUpTestSuite() {
        if (TimeFile())
            ReminderWindowOfTheClock::SetUpTestSuite();
    }
    void SetUp() override {
        if (!TimeFile())
            GTEST_SKIP() << "runs under tests/e2e/with_faketime.sh only";
        timeFile_ = std::string("Z:") + TimeFile();
        ReminderWindowOfTheClock::SetUp();
    }
    void TearDown() override {
        if (!timeFile_.empty())
            ReminderWindowOfTheClock::TearDown();
    }

    // Starts the clock at the UTC instant; fails when it came up too late to see the change, due `changeSeconds`
    // after that instant. The faked time is an offset from the real time: a local instant ("@...") would be ambiguous
    // in the hour that repeats, and libfaketime takes the second one.
    void StartClockAt(TDateTime utc, int changeSeconds) {
        FILETIME ft{};
        ::GetSystemTimeAsFileTime(&ft);
        const double now =
            ((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime) - 116444736000000000ull) / 1e7;
        const long long offset = std::llround((utc - 25569) * 86400 - now);
        std::ofstream(timeFile_, std::ios::binary | std::ios::trunc) << '+' << offset;
        started_ = ::GetTickCount();
        ASSERT_NO_FATAL_FAILURE(StartClock());
        ASSERT_LT(ElapsedSeconds(), changeSeconds - 5) << "the clock started too late to run across the change";
    }
    // Seconds of the clock's wall clock since the instant it started at.
    double ElapsedSeconds() const { return Seconds(started_, ::GetTickCount()); }
    void SleepUntilElapsed(double seconds) {
        const double left = seconds - ElapsedSeconds();
        if (left > 0)
            ::Sleep(static_cast<DWORD>(left * 1000));
    }

    std::string timeFile_;
    DWORD started_ = 0;
};

TDateTime Utc(int year, int month, int day, int hour, int minute, int second) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

// Pixels along a ray from the face's centre (angle clockwise from 12 o'clock) that differ between two pictures.
double RayChangedShare(const Picture& a, const Picture& b, int cx, int cy, double degrees) {
    const double angle = degrees * 3.14159265358979 / 180;
    int changed = 0, total = 0;
    for (int r = 18; r <= 42; ++r) {
        const int x = cx + static_cast<int>(std::lround(r * std::sin(angle)));
        const int y = cy - static_cast<int>(std::lround(r * std::cos(angle)));
        if (x < 0 || y < 0 || x >= a.width || y >= a.height || a.bgra.size() != b.bgra.size())
            return -1;
        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
        int difference = 0;
        for (int c = 0; c < 3; ++c)
            difference += std::abs(a.bgra[i + c] - b.bgra[i + c]);
        changed += difference > 60;
        ++total;
    }
    return static_cast<double>(changed) / total;
}

TEST_F(ClockAcrossDaylightSaving, AOneTimeReminderInTheSkippedHourIsShownOnceAtTheChange) {
    WriteSettingsFile({Reminder(EncodeDate(2027, 3, 28) + EncodeTime(2, 30, 0, 0), u"Spring")}, false);
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 3, 28, 0, 59, 30), 30));  // 01:59:30 CET
    ASSERT_TRUE(WaitForShown(1, 30000 + kLongWait)) << "the reminder in the skipped hour was dropped unseen";
    const double shownAt = ElapsedSeconds();
    std::printf("shown %.1f s after 01:59:30\n", shownAt);
    EXPECT_GE(shownAt, 29.0) << "shown before the clock reached 03:00";
    ::Sleep(5000);
    EXPECT_EQ(LogLines().size(), 1u) << "shown more than once";
}

TEST_F(ClockAcrossDaylightSaving, TheFaceGoesFrom0159To0300) {
    WriteSettingsFile({}, false);
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 3, 28, 0, 59, 40), 20));  // 01:59:40 CET
    RECT face{};
    ASSERT_TRUE(::GetWindowRect(clock_->main, &face));
    SleepUntilElapsed(13);  // 01:59:53: hour hand at two, minute hand near twelve, second hand near ten
    ASSERT_LT(ElapsedSeconds(), 18) << "too late for the picture before the change";
    const Picture before = Grab(face);
    SleepUntilElapsed(23.5);  // 03:00:03: hour hand at three, second hand between twelve and one
    const Picture after = Grab(face);
    const int cx = 150, cy = 150;  // the default face's centre in the window
    const double atTwo = RayChangedShare(before, after, cx, cy, 60);
    const double atThree = RayChangedShare(before, after, cx, cy, 90);
    const double atFive = RayChangedShare(before, after, cx, cy, 150);
    std::printf("changed along the hour hand's rays: two %.2f, three %.2f, five %.2f\n", atTwo, atThree, atFive);
    EXPECT_GT(atTwo, 0.5) << "the hour hand did not leave two o'clock";
    EXPECT_GT(atThree, 0.5) << "the hour hand did not reach three o'clock";
    EXPECT_LT(atFive, 0.2) << "the face changed where no hand was";
}

TEST_F(ClockAcrossDaylightSaving, NothingShownInTheRepeatedHourIsShownAgain) {
    TReminder earlier = Reminder(EncodeDate(2027, 10, 1) + EncodeTime(2, 0, 10, 0), u"Earlier");
    TReminder last = Reminder(EncodeDate(2027, 10, 1) + EncodeTime(2, 59, 50, 0), u"Last");
    earlier.RepeatKind = last.RepeatKind = rkEveryUnit;
    earlier.UnitOrOrder = last.UnitOrOrder = ruDay;
    WriteSettingsFile({earlier, last}, false);
    // Summer time: 02:00:10 has passed today, 02:59:50 is to come; then 03:00 summer time is 02:00 winter time.
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 10, 31, 0, 59, 35), 25));  // 02:59:35 CEST
    ASSERT_TRUE(WaitForShown(1, 15000 + kLongWait)) << "the daily reminder at 02:59:50 was not shown";
    SleepUntilElapsed(25 + 20);  // 02:00:20 winter time
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(lines.size(), 1u) << "a daily reminder came again in the repeated hour";
    if (!lines.empty())
        EXPECT_EQ(Lower(lines[0]), PageAddress(1));
}

// Closed on 1 June 2027 at 08:55 with a one-time reminder at 09:00 and a daily one at 07:30, started again the
// next day at 09:10: one window lists both as missed; the start after that shows nothing.
class MissedWhileNotRunning : public ClockAcrossDaylightSaving {};

TEST_F(MissedWhileNotRunning, ShownOnceInOneWindowAtTheNextStart) {
    TReminder daily = Reminder(EncodeDate(2027, 5, 1) + EncodeTime(7, 30, 0, 0), u"Daily");
    daily.RepeatKind = rkEveryUnit;
    daily.UnitOrOrder = ruDay;
    WriteSettingsFile({Reminder(EncodeDate(2027, 6, 1) + EncodeTime(9, 0, 0, 0), u"Once"), daily}, false);
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 6, 1, 6, 55, 0), 600));  // 08:55 summer time
    ::Sleep(3000);
    EXPECT_TRUE(LogLines().empty()) << "a first start shows nothing missed";
    ASSERT_TRUE(clock_->Quit());

    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 6, 2, 7, 10, 0), 600));  // 09:10 the next day
    const DWORD pid = clock_->Pid();
    ASSERT_TRUE(WaitForShown(1, kLongWait)) << "the missed reminders were not shown";
    ::Sleep(2000);
    EXPECT_EQ(ReminderWindows(pid).size(), 1u) << "one window for both";
    ExpectMissedPage({"Once", "Daily"});
    EXPECT_EQ(LogLines().size(), 1u);
    ASSERT_TRUE(clock_->Quit());
    std::vector<std::u16string> kept;
    for (const TReminder& r : SavedReminders())
        kept.push_back(r.Note);
    EXPECT_EQ(kept, std::vector<std::u16string>{u"Daily"}) << "the one-time reminder shown as missed is gone";

    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 6, 2, 7, 12, 0), 600));
    ::Sleep(8000);
    EXPECT_EQ(LogLines().size(), 1u) << "shown again at the start after";
    EXPECT_TRUE(ReminderWindows(clock_->Pid()).empty());
}

// The hourly chime of the running clock (e2e_chime_hour): started by libfaketime shortly before a full hour, it
// asks for its chime once, at the tick that reaches the hour. What it asked for is read from the test build's
// TAVORIN_TEST_CHIME_LOG ("play <local time>", or "skip <local time> <why>"): a test machine has no speakers to
// listen to.
class HourlyChimeOfTheClock : public ClockAcrossDaylightSaving {
  protected:
    static std::wstring ChimeLogPath() { return TempPath(L"tavorin-chime-test.log"); }
    static std::vector<std::string> ChimeLines() {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(ChimeLogPath()));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    static void RemoveChimeChoices() {
        for (const wchar_t* v : {win::kHourlyChimeValue, win::kChimeQuietFromValue, win::kChimeQuietToValue})
            win::DeleteUserChoice(v);
    }
    void SetUp() override {
        ClockAcrossDaylightSaving::SetUp();
        if (IsSkipped())
            return;
        ::DeleteFileW(ChimeLogPath().c_str());
        ASSERT_TRUE(::SetEnvironmentVariableW(L"TAVORIN_TEST_CHIME_LOG", ChimeLogPath().c_str()));
        ASSERT_TRUE(win::WriteUserChoice(win::kHourlyChimeValue, 1));
    }
    void TearDown() override {
        ClockAcrossDaylightSaving::TearDown();
        ::SetEnvironmentVariableW(L"TAVORIN_TEST_CHIME_LOG", nullptr);
        ::DeleteFileW(ChimeLogPath().c_str());
        RemoveChimeChoices();
    }
    // Waits for the first line and gives it, saying what was there when none came.
    std::string WaitForChime(DWORD timeoutMs) {
        WaitUntil([&] { return !ChimeLines().empty(); }, timeoutMs);
        const std::vector<std::string> lines = ChimeLines();
        return lines.empty() ? std::string("(no chime asked for)") : lines[0];
    }
};

TEST_F(HourlyChimeOfTheClock, AsksForItsChimeOnceAtTheFullHour) {
    WriteSettingsFile({}, false);
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 1, 12, 8, 59, 35), 25));  // 09:59:35 CET
    const std::string line = WaitForChime(25000 + kLongWait);
    std::printf("chime asked for %.1f s after 09:59:35: %s\n", ElapsedSeconds(), line.c_str());
    EXPECT_EQ(line.rfind("play 2027-01-12 10:00:0", 0), 0u) << line;
    ::Sleep(4000);
    EXPECT_EQ(ChimeLines().size(), 1u) << "asked for more than once";
}

// Spring: 01:59:59 CET is followed by 03:00:00 CEST. The skipped 02:00 gives nothing, 03:00 one chime (never
// quiet: from 5 to 5).
TEST_F(HourlyChimeOfTheClock, TheSkippedHourGivesOneChimeAtThree) {
    ASSERT_TRUE(win::WriteUserChoice(win::kChimeQuietFromValue, 5));
    ASSERT_TRUE(win::WriteUserChoice(win::kChimeQuietToValue, 5));
    WriteSettingsFile({}, false);
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 3, 28, 0, 59, 35), 25));  // 01:59:35 CET
    const std::string line = WaitForChime(25000 + kLongWait);
    EXPECT_EQ(line.rfind("play 2027-03-28 03:00:0", 0), 0u) << line;
    ::Sleep(4000);
    EXPECT_EQ(ChimeLines().size(), 1u) << "asked for more than once";
}

// A reminder window open at the hour keeps the chime silent, and it does not come later when the window closes.
TEST_F(HourlyChimeOfTheClock, NotWhileAReminderWindowIsOpen) {
    WriteSettingsFile({Reminder(EncodeDate(2027, 1, 12) + EncodeTime(9, 59, 50, 0), u"Open at the hour")}, false);
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 1, 12, 8, 59, 30), 20));  // 09:59:30 CET
    const std::string line = WaitForChime(30000 + kLongWait);
    ASSERT_TRUE(WaitForShown(1, 0)) << "the reminder was not shown before the hour";
    EXPECT_EQ(line.rfind("skip 2027-01-12 10:00:0", 0), 0u) << line;
    EXPECT_NE(line.find("reminder window"), std::string::npos) << line;
    const std::vector<HWND> windows = ReminderWindows(clock_->Pid());
    ASSERT_EQ(windows.size(), 1u);
    ::PostMessageW(windows[0], WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReminderWindows(clock_->Pid()).empty(); }, kLongWait));
    ::Sleep(3000);
    EXPECT_EQ(ChimeLines().size(), 1u) << "the hour was chimed after the window closed";
}

// The running saver keeps the chime silent.
TEST_F(HourlyChimeOfTheClock, NotWhileTheSaverRuns) {
    WriteSettingsFile({}, false);
    ASSERT_NO_FATAL_FAILURE(StartClockAt(Utc(2027, 1, 12, 8, 59, 30), 30));  // 09:59:30 CET
    ClockCopy request(L"/SCRSAVE");
    EXPECT_EQ(request.WaitEnd(), 0);
    const HWND saver = WaitForWindow(clock_->Pid(), nullptr, L"Quillabee Screen Saver", kLongWait);
    ASSERT_NE(saver, nullptr) << "the saver did not start";
    ASSERT_LT(ElapsedSeconds(), 29) << "the saver came up too late to be there at 10:00";
    const std::string line = WaitForChime(30000 + kLongWait);
    EXPECT_EQ(line.rfind("skip 2027-01-12 10:00:0", 0), 0u) << line;
    EXPECT_NE(line.find("screen saver"), std::string::npos) << line;
    EXPECT_TRUE(::IsWindowVisible(saver)) << "the saver ended: the chime's tick may not disturb it";
}

// The bell the chime plays is the program's own resource: a RIFF WAVE of PCM, 16-bit mono at 22.05 kHz, about a
// second, that the system's wave playback (PlaySoundW with SND_RESOURCE) finds by name and type.
TEST(HourlyChimeSound, TheProgramCarriesItsBellAsAWaveResource) {
    HMODULE program = ::LoadLibraryExW((BinDir() + L"\\Tavorin.exe").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr) << "error " << ::GetLastError();
    HRSRC found = ::FindResourceW(program, L"CHIME", L"WAVE");
    ASSERT_NE(found, nullptr) << "no resource CHIME of type WAVE";
    const DWORD size = ::SizeofResource(program, found);
    const auto* bytes = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(program, found)));
    ASSERT_NE(bytes, nullptr);
    ASSERT_GE(size, 44u);
    const auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "RIFF");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u) << "PCM";
    EXPECT_EQ(u16(22), 1u) << "mono";
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16u) << "bits per sample";
    const double seconds = (size - 44) / 2.0 / 22050;
    EXPECT_GT(seconds, 0.5);
    EXPECT_LE(seconds, 1.5) << "a short chime";
    ::FreeLibrary(program);
}

}  // namespace
