// Out of the way of full-screen programs: another program's window filling the screen is told from a maximised
// one and from our own; the main window (in this process, its tray icon observed through the notify-icon call)
// hides a clock kept on top while it is in front and shows it again after it ends, holds a reminder due meanwhile
// back with a balloon and shows it when the program ends or the user clicks; with the choice off nothing changes.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app.h"
#include "app/fullscreen.h"
#include "app/mainform.h"
#include "app/trayicons.h"
#include "clock/localclock.h"
#include "clockmodules.h"
#include "hgeneral.h"
#include "reminders/rmdshow.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "strings.h"
#include "win/kit_env.h"
#include "win/reminders/reminders_env.h"

namespace tavorin {
namespace {

using win::test::PumpFor;
using win::test::PumpUntil;

// Another program's window in front of everything, until it is closed.
class OtherProgramWindow {
  public:
    explicit OtherProgramWindow(const wchar_t* kind = L"cover") {
        wchar_t self[MAX_PATH];
        const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring exe(self, n);
        exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"win_fullscreen_window.exe";
        std::wstring command = L"\"" + exe + L"\" " + kind;
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        started_ = ::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                    &process_) != FALSE;
        if (!started_)
            return;
        ::CloseHandle(process_.hThread);
        PumpUntil([this] { return (wnd_ = Find()) != nullptr && ::IsWindowVisible(wnd_); }, 20000);
        // Brought to the front from here too: a program just started may not be allowed to take it itself.
        if (wnd_ && ::GetForegroundWindow() != wnd_)
            ::SetForegroundWindow(wnd_);
        PumpUntil([this] { return ::GetForegroundWindow() == wnd_; }, 5000);
    }
    ~OtherProgramWindow() {
        Close();
        if (started_)
            ::CloseHandle(process_.hProcess);
    }
    // Ends the program; true when it has ended.
    bool Close() {
        if (!started_ || closed_)
            return closed_;
        if (wnd_)
            ::PostMessageW(wnd_, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
            ::TerminateProcess(process_.hProcess, 1);
        closed_ = ::WaitForSingleObject(process_.hProcess, 5000) == WAIT_OBJECT_0;
        return closed_;
    }
    // Started, shown and in front.
    bool InFront() const { return wnd_ && ::GetForegroundWindow() == wnd_; }
    std::string Said() const {
        wchar_t name[64] = {};
        HWND front = ::GetForegroundWindow();
        if (front)
            ::GetClassNameW(front, name, 64);
        return std::string(started_ ? "started" : "not started") + (wnd_ ? ", its window shown" : ", no window") +
               ", in front: " + win::WideToUtf8(name);
    }

  private:
    static HWND Find() { return ::FindWindowW(L"TavorinTestFullScreen", nullptr); }
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    bool closed_ = false;
    HWND wnd_ = nullptr;
};

// What the once-a-second work spends on the question, printed (never asserted).
void ReportAskCost(const char* inFront) {
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    constexpr int kAsks = 1000;
    int yes = 0;
    for (int i = 0; i < kAsks; ++i)
        yes += FullScreenProgramInFrontOf(nullptr);
    ::QueryPerformanceCounter(&end);
    std::printf("in front a window %s: %d of %d asks say full screen, %.1f us an ask\n", inFront, yes, kAsks,
                (end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart / kAsks);
}

TEST(FullScreenProgram, AnotherProgramsWindowCoveringTheMonitorIsInFront) {
    EXPECT_FALSE(FullScreenProgramInFrontOf(nullptr)) << "before any other program runs";
    {
        OtherProgramWindow other;
        ASSERT_TRUE(other.InFront()) << other.Said();
        EXPECT_TRUE(FullScreenProgramInFrontOf(nullptr));
        ReportAskCost("covering the monitor");
        ASSERT_TRUE(other.Close());
    }
    EXPECT_TRUE(PumpUntil([] { return !FullScreenProgramInFrontOf(nullptr); }, 5000)) << "still, once it ended";
}

TEST(FullScreenProgram, AMaximisedWindowWithACaptionOrASmallOneIsNot) {
    for (const wchar_t* kind : {L"caption", L"small"}) {
        OtherProgramWindow other(kind);
        ASSERT_TRUE(other.InFront()) << other.Said();
        EXPECT_FALSE(FullScreenProgramInFrontOf(nullptr)) << win::WideToUtf8(kind);
        ReportAskCost(kind[0] == L'c' ? "maximised with a caption" : "of 400 x 300");
    }
}

// Our own full-screen window (the screen saver is one) is no other program.
TEST(FullScreenProgram, OurOwnWindowIsNot) {
    HWND own = ::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"ours", WS_POPUP | WS_VISIBLE, 0, 0,
                                 ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    ::SetForegroundWindow(own);
    PumpUntil([own] { return ::GetForegroundWindow() == own; }, 5000);
    ASSERT_EQ(::GetForegroundWindow(), own);
    EXPECT_FALSE(FullScreenProgramInFrontOf(nullptr));
    ::DestroyWindow(own);
}

// What the tray icon was given: the balloons among the calls.
struct Balloon {
    std::wstring title, text;
};
std::vector<Balloon> g_balloons;
std::vector<DWORD> g_trayMessages;

BOOL RecordNotify(DWORD message, NOTIFYICONDATAW* data) {
    g_trayMessages.push_back(message);
    if (message == NIM_MODIFY && (data->uFlags & NIF_INFO))
        g_balloons.push_back({data->szInfoTitle, data->szInfo});
    return TRUE;
}

class QuietMainForm : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::EnsureClockModules(); }

    void SetUp() override {
        win::ResetSettings();
        Settings().SettingsFile = win::ToU16(win::test::FreshFolder(L"fullscreen settings") + L"\\tavorin.cfg");
        Settings().ClockState = 1;
        Settings().RmdPlaySound = false;
        win::DeleteUserChoice(win::kAvoidFullScreenValue);
        win::DeleteUserChoice(win::kRemindersCheckedValue);
        ReloadAvoidFullScreenChoice();
        g_balloons.clear();
        g_trayMessages.clear();
        SetNotifyIconCall(&RecordNotify);
        form = std::make_unique<TMainForm>();
        form->Show();
        ASSERT_TRUE(PumpUntil([this] { return ::IsWindowVisible(form->Handle()); }, 10000));
        PumpFor(300);  // the first show
    }
    void TearDown() override {
        CloseReminderWindow();
        Settings().Reminders.Clear();
        win::Application().SetMainWindow(nullptr);
        form.reset();
        SetNotifyIconCall(nullptr);
        win::DeleteUserChoice(win::kAvoidFullScreenValue);
        win::DeleteUserChoice(win::kRemindersCheckedValue);
        ReloadAvoidFullScreenChoice();
    }

    bool ClockShown() const { return ::IsWindowVisible(form->Handle()) != FALSE; }
    void DueNow(const std::u16string& note) { Settings().Reminders.Add(test::Due(Now(), note)); }
    LRESULT Tray(UINT mouseMessage) { return ::SendMessageW(form->Handle(), kTrayIconMessage, 0, mouseMessage); }

    std::unique_ptr<TMainForm> form;
};

// Only the clock kept on top stands in front of the program; within a second of its end the clock is back on top.
TEST_F(QuietMainForm, AClockOnTopHidesWhileTheProgramIsInFrontAndComesBack) {
    for (const std::uint8_t state : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(state == 1 ? "on top" : "normal");
        Settings().ClockState = state;
        form->ApplyClockState();
        OtherProgramWindow other;
        ASSERT_TRUE(other.InFront()) << other.Said();
        if (state == 1) {
            EXPECT_TRUE(PumpUntil([this] { return !ClockShown(); }, 5000)) << "the clock stayed in front";
            EXPECT_TRUE(form->HiddenForFullScreen());
        } else {
            PumpFor(2500);
            EXPECT_TRUE(ClockShown()) << "a normal clock was hidden";
        }
        ASSERT_TRUE(other.Close());
        const DWORD closed = ::GetTickCount();
        // About once a second the work looks again; three seconds only bound a loaded machine.
        EXPECT_TRUE(PumpUntil([this] { return ClockShown(); }, 3000)) << "the clock did not come back";
        std::printf("back %lu ms after the program ended\n", static_cast<unsigned long>(::GetTickCount() - closed));
        EXPECT_FALSE(form->HiddenForFullScreen());
        EXPECT_EQ(::GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, state == 1 ? WS_EX_TOPMOST : 0);
    }
}

// A reminder due while the program is in front: a balloon names it, no window opens and it stays in the list
// (an exit meanwhile keeps it); when the program ends the window opens with it, once.
TEST_F(QuietMainForm, AReminderDueMeanwhileIsABalloonAndOpensWhenTheProgramEnds) {
    OtherProgramWindow other;
    ASSERT_TRUE(other.InFront()) << other.Said();
    ASSERT_TRUE(PumpUntil([this] { return !ClockShown(); }, 5000));
    DueNow(u"Tea is ready");
    ASSERT_TRUE(PumpUntil([] { return !g_balloons.empty(); }, 5000)) << "no balloon";
    EXPECT_EQ(g_balloons[0].title, L"Tavorin reminder");
    EXPECT_EQ(g_balloons[0].text, L"Tea is ready");
    DueNow(u"Call Mia");
    ASSERT_TRUE(PumpUntil([] { return g_balloons.size() >= 2; }, 5000)) << "no balloon for the second one";
    EXPECT_EQ(g_balloons[1].text, L"Tea is ready\r\nCall Mia");
    PumpFor(2000);
    EXPECT_EQ(g_balloons.size(), 2u) << "the same reminders told again";
    EXPECT_FALSE(ReminderWindowOpen()) << "the reminder window opened over the program";
    EXPECT_EQ(Settings().Reminders.Count(), 2) << "held reminders left the list";
    EXPECT_EQ(form->HeldReminders().size(), 2u);

    ASSERT_TRUE(other.Close());
    ASSERT_TRUE(PumpUntil([] { return ReminderWindowOpen(); }, 3000)) << "not shown after the program ended";
    EXPECT_EQ(ReminderWindow()->ShownCount(), 2);
    EXPECT_EQ(Settings().Reminders.Count(), 0);
    EXPECT_TRUE(form->HeldReminders().empty());
    PumpFor(1500);
    EXPECT_EQ(ReminderWindow()->ShownCount(), 2) << "shown twice";
}

// The user need not wait: a click on the balloon or on the icon shows the held reminders at once (the icon's click
// then leaves the clock as it was).
TEST_F(QuietMainForm, AClickOnTheBalloonOrTheIconShowsThemAtOnce) {
    for (const UINT click : {static_cast<UINT>(NIN_BALLOONUSERCLICK), static_cast<UINT>(WM_LBUTTONDOWN)}) {
        SCOPED_TRACE(click == WM_LBUTTONDOWN ? "icon" : "balloon");
        g_balloons.clear();
        OtherProgramWindow other;
        ASSERT_TRUE(other.InFront()) << other.Said();
        DueNow(u"Stretch");
        ASSERT_TRUE(PumpUntil([] { return !g_balloons.empty(); }, 5000)) << "no balloon";
        ASSERT_FALSE(ReminderWindowOpen());
        Tray(click);
        EXPECT_TRUE(ReminderWindowOpen()) << "the click showed nothing";
        EXPECT_FALSE(form->Minimized()) << "the click also put the clock in the tray";
        EXPECT_TRUE(form->HeldReminders().empty());
        EXPECT_EQ(Settings().Reminders.Count(), 0);
        CloseReminderWindow();
        PumpFor(100);
    }
}

// Off, the program in front changes nothing: the clock stays on top and the reminder opens at once.
TEST_F(QuietMainForm, WithTheChoiceOffEverythingIsAsBefore) {
    win::WriteUserChoice(win::kAvoidFullScreenValue, 0);
    ReloadAvoidFullScreenChoice();
    EXPECT_FALSE(AvoidFullScreenPrograms());
    OtherProgramWindow other;
    ASSERT_TRUE(other.InFront()) << other.Said();
    EXPECT_TRUE(FullScreenProgramInFront());
    EXPECT_FALSE(QuietForFullScreen());
    DueNow(u"Not held");
    EXPECT_TRUE(PumpUntil([] { return ReminderWindowOpen(); }, 3000)) << "held back with the choice off";
    EXPECT_TRUE(ClockShown());
    EXPECT_FALSE(form->HiddenForFullScreen());
    EXPECT_TRUE(g_balloons.empty());
}

// The one question other features ask (the hourly chime keeps silent by it) can be answered by a test.
TEST_F(QuietMainForm, TheQuestionCanBeAnsweredByATest) {
    bool inFront = true;
    SetFullScreenQuery([&] { return inFront; });
    EXPECT_TRUE(QuietForFullScreen());
    EXPECT_TRUE(PumpUntil([this] { return !ClockShown(); }, 3000));
    inFront = false;
    EXPECT_TRUE(PumpUntil([this] { return ClockShown(); }, 3000));
    SetFullScreenQuery({});
}

}  // namespace
}  // namespace tavorin
