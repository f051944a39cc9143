// Where the clock's parts meet inside a message pump: a hostile request (close the reminder window, end the saver,
// a session query, the options dialog, a request to quit) fired in the middle of an operation that pumps, and the
// operation going on soundly afterwards; the main window's first show, tray icon and busy flags.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <shlobj.h>

#include "app.h"
#include "app/mainform.h"
#include "app/mainwindow.h"
#include "app/options.h"
#include "app/tavorinmessage.h"
#include "app/trayicons.h"
#include "base/datetime.h"
#include "clock/adjustdt.h"
#include "clock/localclock.h"
#include "controls/fonts.h"
#include "controls/windowdpi.h"
#include "controls/screen.h"
#include "base/memorystream.h"
#include "clockmodules.h"
#include "core/settings/settings_test_util.h"
#include "dialoganswer.h"
#include "hostilepump.h"
#include "shell.h"
#include "music/mciplayer.h"
#include "power/autoshutdown.h"
#include "reminders/rmdhost.h"
#include "reminders/missed.h"
#include "reminders/rmdshow.h"
#include "screensaver/demoscript.h"
#include "screensaver/scrsaver.h"
#include "settings/settingsfile.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "strings.h"
#include "timezones/timezoneform.h"
#include "win/kit_env.h"
#include "win/pickerinput.h"
#include "win/reminders/reminders_env.h"

namespace tavorin {
namespace {

using test::EnsureClockModules;
using test::THostilePump;
using win::test::PumpUntil;

// Defaults, with the settings file in a folder of the test's own.
void FreshSettings() {
    win::ResetSettings();
    Settings().SettingsFile = win::ToU16(win::test::FreshFolder(L"seams settings") + L"\\tavorin.cfg");
}

int CursorCount() {
    const int count = ::ShowCursor(TRUE);
    ::ShowCursor(FALSE);
    return count - 1;
}

// The end-of-logon query as the main window answers it, without a warning.
class TQuietSessionHost : public TSessionQueryHost {
  public:
    void EndScrSaver() override { tavorin::EndScrSaver(); }
    void PlanRemindersFromNow() override {}
    void ResetLastInputTime() override {}
    bool ShowWarning() override { return false; }
    bool RemindersPending() override { return true; }
    bool AskQuestion(TSessionQuery) override { return true; }
};

// ---- the saver and the reminder window, with the main window's player ----

class SeamsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureClockModules(); }

    void SetUp() override {
        FreshSettings();
        player_ = std::make_unique<win::TMCIPlayer>();
        player_->Create(nullptr);
        SetReminderHost({[](bool) {}, player_.get(), {}});
        SetScrSaverHost({[] { return ReminderWindowOpen(); }, [this] { return player_.get(); },
                         [this](bool locked) { locks_.push_back(locked); }});
        TOptionsHooks& hooks = OptionsHooks();
        hooks = {};
        hooks.CloseReminderWindow = [] { CloseReminderWindow(); };
        hooks.EndScreenSaver = [] { EndScrSaver(); };
        hooks.Player = [this] { return player_.get(); };
        // Files that exist but cannot play: the playlist loads them (through the folder walk) and drops them.
        const std::wstring dir = win::test::FreshFolder(L"seams music");
        win::test::WriteFileBytes(dir + L"\\a.wav", "not a sound");
        win::test::WriteFileBytes(dir + L"\\b.wav", "not a sound");
        Settings().MediaList = win::ToU16(dir + L"\r\n" + dir + L"\\a.wav");
        // A second must pass after the previous saver.
        if (LastSaverEnd())
            while (SaverRestartTooSoon(LastSaverEnd(), ::GetTickCount()))
                ::Sleep(50);
    }
    void TearDown() override {
        CloseReminderWindow();
        win::test::PumpFor(50);
        OptionsHooks() = {};
        SetScrSaverHost({});
        SetReminderHost({});
        player_.reset();
    }

    std::unique_ptr<win::TMCIPlayer> player_;
    std::vector<bool> locks_;
};

struct HostileRow {
    const char* name;
    std::function<void()> request;
    // The request itself starts music of its own (a reminder's), so the saver's silence cannot be seen.
    bool startsMusic = false;
};

void PrintTo(const HostileRow& row, std::ostream* os) {
    *os << row.name;
}

class SaverStartTest : public SeamsTest, public ::testing::WithParamInterface<HostileRow> {};

// The saver's start loads its playlist (the folder walk pumps): whatever ends the saver there, the start leaves
// cleanly: no window, the cursor shown, the clock unlocked, no music of its own.
TEST_P(SaverStartTest, EndedWhileItsMusicLoadsItLeavesCleanly) {
    Settings().SaverMusic = true;
    const int cursor = CursorCount();
    {
        THostilePump hostile(GetParam().request);
        StartScrSaver();
        EXPECT_TRUE(hostile.Fired()) << "the start never handled messages";
    }
    EXPECT_FALSE(ScrSaverRunning());
    EXPECT_EQ(ScrSaveForm(), nullptr);
    EXPECT_EQ(::FindWindowW(L"TScrSaveForm", nullptr), nullptr);
    EXPECT_EQ(CursorCount(), cursor);
    EXPECT_TRUE(locks_.empty() || locks_.back() == false) << "the clock stays locked";
    if (!GetParam().startsMusic) {
        EXPECT_FALSE(player_->AutoNext()) << "the saver's music plays on after its end";
    }
    EXPECT_TRUE(LastSaverEnd().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Requests,
    SaverStartTest,
    ::testing::Values(HostileRow{"EndTheSaver", [] { EndScrSaver(); }},
                      HostileRow{"ADueReminder",
                                 [] { ShowReminder(test::Due(Now(), u"due during the saver's start")); }, true},
                      HostileRow{"ASessionQuery",
                                 [] {
                                     TQuietSessionHost host;
                                     AnswerQueryEndSession(host);
                                 }},
                      HostileRow{"TheOptionsDialog", [] { test::OpenAndCloseOptionsDialog(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

class ReminderOpenTest : public SeamsTest, public ::testing::WithParamInterface<HostileRow> {};

// The new reminder window loads the playlist (the folder walk pumps): a window closed there is opened again and
// the reminder shown, with the music stopped as the close left it.
TEST_P(ReminderOpenTest, ClosedWhileItsPlaylistLoadsTheReminderIsStillShown) {
    Settings().RmdPlaySound = true;
    bool shown = false;
    {
        THostilePump hostile(GetParam().request);
        shown = ShowReminder(test::Due(Now(), u"never lost"));
        EXPECT_TRUE(hostile.Fired()) << "opening the window never handled messages";
    }
    EXPECT_TRUE(shown);
    ASSERT_TRUE(ReminderWindowOpen());
    TShowRmdForm* window = ReminderWindow();
    EXPECT_EQ(window->ShownCount(), 1);
    EXPECT_TRUE(::IsWindowVisible(window->Handle()));
    ASSERT_EQ(window->WebBrowserTemplate1->Text().size(), 1u);
    EXPECT_NE(window->WebBrowserTemplate1->Text()[0].find(L"never"), std::wstring::npos);
    EXPECT_FALSE(player_->AutoNext()) << "the closed window's music started after all";
}

INSTANTIATE_TEST_SUITE_P(Requests,
                         ReminderOpenTest,
                         ::testing::Values(HostileRow{"CloseTheReminderWindow", [] { CloseReminderWindow(); }},
                                           HostileRow{"TheOptionsDialog", [] { test::OpenAndCloseOptionsDialog(0); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the main window in this process, its tray icon observed through the notify-icon call ----

struct NotifyCall {
    DWORD message;
    HWND wnd;
    UINT id;
    UINT callback;
    HICON icon;
    std::wstring tip;
};
std::vector<NotifyCall> g_notifyCalls;
// False plays a system without a notification area (none yet, or Explorer restarting): every call is refused.
bool g_trayTakesIcon = true;
// The icons the notification area holds, by owner and id: a change or a second add of one fails as in the system.
std::set<std::pair<HWND, UINT>> g_trayIcons;

BOOL RecordNotify(DWORD message, NOTIFYICONDATAW* data) {
    g_notifyCalls.push_back({message, data->hWnd, data->uID, (data->uFlags & NIF_MESSAGE) ? data->uCallbackMessage : 0,
                             (data->uFlags & NIF_ICON) ? data->hIcon : nullptr,
                             (data->uFlags & NIF_TIP) ? std::wstring(data->szTip) : std::wstring()});
    if (!g_trayTakesIcon)
        return FALSE;
    const std::pair<HWND, UINT> icon{data->hWnd, data->uID};
    switch (message) {
        case NIM_ADD:
            return g_trayIcons.insert(icon).second;
        case NIM_MODIFY:
            return g_trayIcons.count(icon) != 0;
        case NIM_DELETE:
            return g_trayIcons.erase(icon) != 0;
        default:
            return FALSE;
    }
}

// The tip as the icon shows it: the long date, a carriage return and the time, of a moment within the last
// three seconds.
bool TipIsNow(const std::wstring& tip) {
    const TDateTime now = Now();
    for (int back = 0; back <= 3; ++back) {
        const TDateTime t = now - back / 86400.0;
        if (tip == win::LongDateText(t) + L'\r' + win::TimeText(t))
            return true;
    }
    return false;
}

class MainFormTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureClockModules(); }

    void SetUp() override {
        FreshSettings();
        g_notifyCalls.clear();
        g_trayIcons.clear();
        SetNotifyIconCall(&RecordNotify);
        kitErrorHandler_ = win::Application().OnException;
        form = std::make_unique<TMainForm>();
        callsWhileConstructing_ = g_notifyCalls;
        form->Show();
        // The first show ends by refreshing the icon that loading the settings added.
        ASSERT_TRUE(PumpUntil([this] { return g_notifyCalls.size() > callsWhileConstructing_.size(); }, 10000))
            << "no first show";
    }
    void TearDown() override {
        win::Application().SetMainWindow(nullptr);
        form.reset();
        win::Application().OnException = kitErrorHandler_;
        SetNotifyIconCall(nullptr);
    }

    const NotifyCall& LastCall() const { return g_notifyCalls.back(); }
    LRESULT Tray(UINT mouseMessage) { return ::SendMessageW(form->Handle(), kTrayIconMessage, 0, mouseMessage); }

    std::unique_ptr<TMainForm> form;
    std::vector<NotifyCall> callsWhileConstructing_;
    std::function<void(std::exception_ptr)> kitErrorHandler_;
};

TEST_F(MainFormTest, TheIconIsAddedWithDateAndTimeAndTheFirstShowRunsFromTheMessageLoop) {
    // Loading the settings places the clock (in or out of the tray) with a fresh icon; the first show, which
    // refreshes it, comes later, from the message loop.
    ASSERT_EQ(callsWhileConstructing_.size(), 2u) << "the first show ran inside the constructor";
    EXPECT_EQ(callsWhileConstructing_[0].message, static_cast<DWORD>(NIM_DELETE));
    const NotifyCall& add = callsWhileConstructing_[1];
    EXPECT_EQ(add.message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(add.wnd, form->Handle());
    EXPECT_EQ(add.id, 0u);
    EXPECT_EQ(add.callback, kTrayIconMessage);
    ASSERT_NE(TrayIcon(false), nullptr);
    EXPECT_EQ(add.icon, TrayIcon(false));
    EXPECT_TRUE(TipIsNow(add.tip)) << win::WideToUtf8(add.tip);

    // A move over the icon refreshes its tip.
    g_notifyCalls.clear();
    Tray(WM_MOUSEMOVE);
    ASSERT_EQ(g_notifyCalls.size(), 1u);
    EXPECT_EQ(LastCall().message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_TRUE(TipIsNow(LastCall().tip));
}

// Other zones chosen in the user's choices before the window is made: their times follow the date and time in the
// tray tip, and a line under the date/time bar shows them while the bar does.
class MainFormZonesTest : public MainFormTest {
  protected:
    void SetUp() override {
        ClearZones();
        win::WriteUserText(win::kOtherZoneValues[0], L"Tokyo Standard Time\tTokyo");
        win::WriteUserText(win::kOtherZoneValues[2], L"GMT Standard Time\tLondon");
        MainFormTest::SetUp();
    }
    void TearDown() override {
        MainFormTest::TearDown();
        ClearZones();
    }
    static void ClearZones() {
        for (const wchar_t* name : win::kOtherZoneValues)
            win::DeleteUserChoice(name);
    }
};

std::vector<std::wstring> TipLines(const std::wstring& tip) {
    std::vector<std::wstring> lines{L""};
    for (wchar_t c : tip)
        if (c == L'\r')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    return lines;
}

TEST_F(MainFormZonesTest, TheTipListsTheZonesAndTheBarsLineShowsThemOnlyWithTheBar) {
    Tray(WM_MOUSEMOVE);
    std::vector<std::wstring> lines = TipLines(LastCall().tip);
    ASSERT_EQ(lines.size(), 4u) << win::WideToUtf8(LastCall().tip);
    EXPECT_TRUE(TipIsNow(lines[0] + L'\r' + lines[1]));
    EXPECT_EQ(lines[2].rfind(L"Tokyo ", 0), 0u) << win::WideToUtf8(lines[2]);
    EXPECT_EQ(lines[3].rfind(L"London ", 0), 0u) << win::WideToUtf8(lines[3]);

    // Hidden with the bar: the window is the clock alone.
    win::TZonesLine& line = form->OtherZonesLine();
    const int clock = form->Clock().Height();
    const int bar = form->DateTimeBar().Height();
    EXPECT_FALSE(line.Visible());
    EXPECT_EQ(form->Height(), clock);
    form->ShowDateTimeBar(true);
    form->ArrangeControls();
    EXPECT_TRUE(line.Visible());
    EXPECT_EQ(form->Height(), clock + bar + line.Height());
    EXPECT_EQ(line.Top(), clock + bar);
    EXPECT_EQ(line.Text().rfind(L"Tokyo ", 0), 0u) << win::WideToUtf8(line.Text());
    EXPECT_NE(line.Text().find(L" \u00B7 London "), std::wstring::npos) << win::WideToUtf8(line.Text());
    // Inside the window's outline.
    RECT box{};
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(form->Handle(), region), ERROR);
    ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    EXPECT_EQ(box.bottom, clock + bar + line.Height());

    // Chosen away (the options dialog closing reloads them): the line goes and the window is what it always was.
    ClearZones();
    form->ReloadOtherZones();
    EXPECT_FALSE(line.Visible());
    EXPECT_EQ(form->Height(), clock + bar);
    Tray(WM_MOUSEMOVE);
    EXPECT_TRUE(TipIsNow(LastCall().tip));
    form->ShowDateTimeBar(false);
    form->ArrangeControls();
}

TEST_F(MainFormZonesTest, LongLabelsKeepTheTipWithinItsLimitWithWholeLines) {
    const std::wstring label(kMaxZoneLabel, L'z');
    for (const wchar_t* name : win::kOtherZoneValues)
        win::WriteUserText(name, L"Line Islands Standard Time\t" + label);
    form->ReloadOtherZones();
    Tray(WM_MOUSEMOVE);
    const std::wstring tip = LastCall().tip;
    EXPECT_LE(tip.size(), 127u);
    const std::vector<std::wstring> lines = TipLines(tip);
    // Three such lines never fit beside the date and time: some are left out, none is cut.
    EXPECT_GE(lines.size(), 3u) << "no zone in the tip";
    EXPECT_LT(lines.size(), 5u) << "all three zones fitted";
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(label + L' ', 0), 0u) << "a whole zone line: " << win::WideToUtf8(lines[i]);
}

TEST_F(MainFormTest, TheRainbowStepsByTheTickNotByItsTimersFirings) {
    std::uint32_t tick = 5000;
    SetRainbowTickSource([&] { return tick; });
    win::TClock& clock = form->Clock();
    const auto state = [&] {
        int phase, level;
        clock.GetRainbowState(phase, level);
        return std::pair{phase, level};
    };
    const auto start = state();
    clock.SetShowRainBow(true);
    // Its timer runs, the tick stands still: no step is due.
    win::test::PumpFor(200);
    EXPECT_EQ(state(), start) << "steps without time passing";
    // Three steps' time: three steps, however often the timer fired meanwhile.
    tick += 3 * 1000 / kRainbowStepsPerSecond;
    int phase = start.first, level = start.second;
    for (int i = 0; i < 3; ++i)
        StepRainbow(phase, level);
    EXPECT_TRUE(PumpUntil([&] { return state() != start; }, 5000)) << "no step in 5 s";
    win::test::PumpFor(200);
    EXPECT_EQ(state(), std::pair(phase, level)) << "from phase " << start.first << ", level " << start.second;
    clock.SetShowRainBow(false);
    SetRainbowTickSource({});
}

// On the desktop without the shell's desktop window (Wine has none, nor has a machine without Explorer): the clock
// on top leaves the top band and goes beneath another window, and on top again comes back in front.
TEST_F(MainFormTest, OnTheDesktopWithoutTheShellsWindowTheClockGoesBeneathTheOthers) {
    ASSERT_EQ(::FindWindowW(L"ProgMan", nullptr), nullptr) << "this test needs a system without the shell's window";
    const auto topmost = [this] { return (::GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    const auto below = [this](HWND other) {
        for (HWND w = ::GetWindow(other, GW_HWNDNEXT); w; w = ::GetWindow(w, GW_HWNDNEXT))
            if (w == form->Handle())
                return true;
        return false;
    };
    win::UniqueWindow other(::CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                         nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(other);
    Settings().ClockState = 1;
    form->ApplyClockState();
    EXPECT_TRUE(topmost());
    EXPECT_FALSE(below(other.get()));
    Settings().ClockState = 2;
    form->ApplyClockState();
    EXPECT_FALSE(topmost()) << "still on top";
    EXPECT_TRUE(below(other.get())) << "not beneath the other window";
    EXPECT_EQ(::GetAncestor(form->Handle(), GA_PARENT), ::GetDesktopWindow()) << "put inside another window";
    Settings().ClockState = 1;
    form->ApplyClockState();
    EXPECT_TRUE(topmost());
    EXPECT_FALSE(below(other.get()));
}

TEST_F(MainFormTest, MinimiseSwapsTheIconAndALeftClickTogglesTheClock) {
    g_notifyCalls.clear();
    form->SetMinimized(true);
    ASSERT_GE(g_notifyCalls.size(), 2u);
    EXPECT_EQ(g_notifyCalls[0].message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(g_notifyCalls[1].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(LastCall().icon, TrayIcon(true));
    EXPECT_NE(TrayIcon(true), TrayIcon(false));
    EXPECT_FALSE(::IsWindowVisible(form->Handle()));

    Tray(WM_LBUTTONDOWN);
    EXPECT_FALSE(form->Minimized());
    EXPECT_TRUE(::IsWindowVisible(form->Handle()));
    EXPECT_EQ(LastCall().icon, TrayIcon(false));

    Tray(WM_LBUTTONDOWN);
    EXPECT_TRUE(form->Minimized());
    EXPECT_FALSE(::IsWindowVisible(form->Handle()));
    EXPECT_EQ(LastCall().icon, TrayIcon(true));
    // Other buttons do nothing.
    Tray(WM_LBUTTONUP);
    Tray(WM_RBUTTONDOWN);
    EXPECT_TRUE(form->Minimized());
}

TEST_F(MainFormTest, MovedToADisplayOfAnotherDpiTheWindowGoesWhereSuggestedWithTheClockScaled) {
    ASSERT_TRUE(form->Clock().ScaleWithDisplay()) << "on by default";
    const auto windowRect = [&] {
        RECT r{};
        ::GetWindowRect(form->Handle(), &r);
        return r;
    };
    RECT suggested{100, 50, 100 + 602, 50 + 602};
    ::SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form->Clock().Width(), 602);
    RECT r = windowRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 602);
    EXPECT_EQ(r.bottom - r.top, 602);
    // With the bar, scaled with the clock, the window grows by it below the scaled clock.
    form->ShowDateTimeBar(true);
    form->ArrangeControls();
    const RECT bar = form->DateTimeBar().PixelBoundsRect();
    EXPECT_EQ(bar.top, 602);
    EXPECT_EQ(bar.bottom - bar.top, 2 * form->DateTimeBar().Height()) << "the bar in design units, doubled";
    EXPECT_EQ(windowRect().bottom - windowRect().top, 602 + (bar.bottom - bar.top));
    form->ShowDateTimeBar(false);
    suggested = {10, 20, 311, 321};
    ::SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    r = windowRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, 301);
    EXPECT_EQ(r.bottom - r.top, 301);
}

struct ShownSearch {
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindShown(HWND w, LPARAM lp) {
    auto* search = reinterpret_cast<ShownSearch*>(lp);
    wchar_t cls[64] = {};
    ::GetClassNameW(w, cls, 64);
    if (::IsWindowVisible(w) && std::wstring(cls).rfind(search->className, 0) == 0) {
        search->found = w;
        return FALSE;
    }
    return TRUE;
}

// A shown top-level window of this thread whose class begins with the name (a form with a drop shadow has a class
// of its own), or null.
HWND ShownWindow(const wchar_t* className) {
    ShownSearch search{className, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The shown popup menu of this thread, or null.
HWND ShownMenu() {
    return ShownWindow(L"#32768");
}

// Sends the right button's release to the tray icon; true when the menu showed (it is closed again at once).
// The main window in front, as after the user's click: under Wine a window activated while its menu is up (the
// focus change arrives later from the X server) closes the menu at once.
void BringToFront(TMainForm& form) {
    ::SetForegroundWindow(form.Handle());
    PumpUntil([&] { return ::GetForegroundWindow() == form.Handle(); }, 2000);
}

bool RightClickShowsMenu(TMainForm& form) {
    BringToFront(form);
    bool seen = false;
    win::TTimer closer;
    DWORD start = ::GetTickCount();
    closer.SetInterval(50);
    closer.OnTimer = [&](win::TTimer&) {
        if (ShownMenu())
            seen = true;
        if (seen || ::GetTickCount() - start > 3000)
            ::EndMenu();
    };
    closer.SetEnabled(true);
    ::SendMessageW(form.Handle(), kTrayIconMessage, 0, WM_RBUTTONUP);
    closer.SetEnabled(false);
    return seen;
}

TEST_F(MainFormTest, ARightClickOpensTheMenuUnlessTheOptionsDialogIsUp) {
    EXPECT_TRUE(RightClickShowsMenu(*form));
    bool menuWhileDialog = true;
    {
        THostilePump hostile([&] {
            menuWhileDialog = RightClickShowsMenu(*form);
            ::PostMessageW(OptionsDialog()->Handle(), WM_CLOSE, 0, 0);
        });
        form->ShowSettings(0);
        EXPECT_TRUE(hostile.Fired());
    }
    EXPECT_FALSE(menuWhileDialog);
}

TEST_F(MainFormTest, ClosingTheWindowRemovesTheIcon) {
    form->Close();
    ASSERT_FALSE(g_notifyCalls.empty());
    EXPECT_EQ(LastCall().message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(LastCall().wnd, form->Handle());
    EXPECT_EQ(LastCall().id, 0u);
}

void DeleteReminderValues() {
    win::DeleteUserChoice(win::kRemindersCheckedValue);
    win::DeleteUserChoice(win::kShowMissedRemindersValue);
}

// The list checked up to an hour ago, with a one-time reminder that fell due half an hour ago.
TLocalReading CheckedAnHourAgoWithOneDueSince(TReminderList& list) {
    DeleteReminderValues();
    const TLocalReading now = ReadLocalClock();
    list.SetCheckedUntil(now.Local - 1.0 / 24);
    list.Add(test::Due(now.Local - 0.5 / 24, u"while asleep"));
    return now;
}

// Asleep for an hour: the suspension keeps how far the reminders were checked, and the resume shows what fell due
// meanwhile on one page, once, after which the list goes on from now.
TEST_F(MainFormTest, WhatFellDueWhileAsleepIsShownOnceAtTheResume) {
    TReminderList& list = Settings().Reminders;
    const TLocalReading now = CheckedAnHourAgoWithOneDueSince(list);
    TReminder daily = test::Due(now.Local - 1 - 20.0 / 1440, u"daily");
    daily.RepeatKind = rkEveryUnit;
    daily.UnitOrOrder = ruDay;
    list.Add(daily);
    list.Add(test::Due(now.Local + 1, u"tomorrow"));
    list.PlanAll(now.Local - 1.0 / 24);

    // The system tells its top-level windows; the application window hands the message to the main window.
    ::SendMessageW(win::Application().Handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    const std::optional<TDateTime> mark = win::ReadUserInstant(win::kRemindersCheckedValue);
    ASSERT_TRUE(mark.has_value()) << "the suspension kept no mark";
    EXPECT_NEAR(*mark, now.Local - 1.0 / 24 - now.OffsetSeconds / 86400.0, 1.0 / 86400);

    ::SendMessageW(win::Application().Handle(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    ASSERT_TRUE(ReminderWindowOpen()) << "nothing shown at the resume";
    TShowRmdForm* window = ReminderWindow();
    EXPECT_EQ(window->ShownCount(), 2);
    const std::wstring url = window->WebBrowserTemplate1->NavigatedUrl();
    EXPECT_TRUE(url.ends_with(L"#missed1")) << win::WideToUtf8(url);
    // The automatic resume comes with the resume from a suspension: nothing twice.
    ::SendMessageW(win::Application().Handle(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    win::test::PumpFor(2500);  // the once-a-second work runs on
    ASSERT_EQ(ReminderWindow(), window);
    EXPECT_EQ(window->ShownCount(), 2);
    ASSERT_EQ(list.Count(), 2) << "the one-time reminder shown as missed left the list";
    EXPECT_EQ(list.GetItem(0).Note, u"daily");
    EXPECT_GT(list.GetItem(0).NextTime, now.Local) << "the daily one moved on";
    EXPECT_EQ(list.GetItem(1).Note, u"tomorrow");
    CloseReminderWindow();
    list.Clear();
    DeleteReminderValues();
}

// A resume while the options dialog is open takes nothing out of the list under it (its rows are the list's entries
// by place); what fell due while asleep is shown once the dialog closed.
TEST_F(MainFormTest, AResumeUnderTheOptionsDialogWaitsForItToClose) {
    TReminderList& list = Settings().Reminders;
    const TLocalReading now = CheckedAnHourAgoWithOneDueSince(list);
    list.Add(test::Due(now.Local + 1, u"tomorrow"));
    list.PlanAll(now.Local - 1.0 / 24);
    int countUnderDialog = -1;
    bool shownUnderDialog = true;
    {
        THostilePump hostile([&] {
            ::SendMessageW(win::Application().Handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
            ::SendMessageW(win::Application().Handle(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
            countUnderDialog = list.Count();
            shownUnderDialog = ReminderWindowOpen();
            if (TOptionsDlg* dialog = OptionsDialog())
                ::PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
        });
        EXPECT_TRUE(form->ShowSettings(0));
        ASSERT_TRUE(hostile.Fired());
    }
    EXPECT_EQ(countUnderDialog, 2) << "an entry left the list under the dialog";
    EXPECT_FALSE(shownUnderDialog);
    ASSERT_TRUE(ReminderWindowOpen()) << "what fell due while asleep was not shown after the dialog";
    EXPECT_EQ(ReminderWindow()->ShownCount(), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).Note, u"tomorrow");
    CloseReminderWindow();
    list.Clear();
    DeleteReminderValues();
}

// A second request for the settings while the dialog is open only switches its page: the busy flags stay with
// the call that opened it, so the menu stays blocked.
TEST_F(MainFormTest, ASecondSettingsRequestOnlySwitchesThePage) {
    bool dialogOpen = false, secondOpened = true;
    int menuTagAfterSecond = -1, page = -1;
    {
        THostilePump hostile([&] {
            dialogOpen = OptionsDialog() != nullptr;
            secondOpened = form->ShowSettings(2);
            menuTagAfterSecond = form->MenuTag();
            if (TOptionsDlg* dialog = OptionsDialog()) {
                page = dialog->SettingsPages().ActivePageIndex();
                ::PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
            }
        });
        EXPECT_TRUE(form->ShowSettings(0));
        EXPECT_TRUE(hostile.Fired());
    }
    EXPECT_TRUE(dialogOpen);
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(menuTagAfterSecond, 1);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(form->MenuTag(), 0);
}

// ---- the menu's busy count: a modal window opened from the main window inside another ----

struct OuterDialogRow {
    const char* name;
    const wchar_t* windowClass;
    std::function<void(TMainForm&)> open;  // opens it modally; returns when it has closed
};

void PrintTo(const OuterDialogRow& row, std::ostream* os) {
    *os << row.name;
}

class BusyCountTest : public MainFormTest, public ::testing::WithParamInterface<OuterDialogRow> {};

// A settings request (another copy's "/SCRSAVECFG") while the About box or the time-zone dialog is up opens the
// options dialog above it; when that closes, the menu stays blocked until the first window has closed too.
TEST_P(BusyCountTest, TheMenuStaysBlockedUntilTheLastDialogCloses) {
    int busyInside = -1, busyAfterOptions = -1;
    bool menuAfterOptions = true, outerClosed = false;
    {
        THostilePump hostile([&] {
            busyInside = form->MenuTag();
            test::CloseOptionsDialogWhenShown([&] { form->ShowSettings(1); });
            busyAfterOptions = form->MenuTag();
            menuAfterOptions = RightClickShowsMenu(*form);
            if (HWND outer = ShownWindow(GetParam().windowClass)) {
                outerClosed = true;
                ::PostMessageW(outer, WM_CLOSE, 0, 0);
            }
        });
        GetParam().open(*form);
        EXPECT_TRUE(hostile.Fired()) << "the dialog never handled messages";
    }
    EXPECT_TRUE(outerClosed) << "the first dialog was not up";
    EXPECT_EQ(busyInside, 1);
    EXPECT_EQ(busyAfterOptions, 1) << "the options dialog's end cleared the first dialog's count";
    EXPECT_FALSE(menuAfterOptions);
    EXPECT_EQ(form->MenuTag(), 0);
    EXPECT_TRUE(RightClickShowsMenu(*form));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs,
    BusyCountTest,
    ::testing::Values(OuterDialogRow{"AboutBox", L"TAboutBox",
                                     [](TMainForm& form) {
                                         win::TZorvoMenuItem& root = form.Menu().Items();
                                         for (int i = 0; i < root.Count(); ++i)
                                             if (root.Item(i).Caption() == L"About...")
                                                 root.Item(i).Click();
                                     }},
                      OuterDialogRow{"TimeZoneDialog", L"TTimeZoneForm",
                                     [](TMainForm& form) { form.TimeZoneButton().Click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- requests of other copies inside loops that Windows runs ----

struct SystemLoopRow {
    const char* name;
    std::function<HWND()> loopUp;         // the loop's window while it runs
    std::function<void(TMainForm&)> run;  // runs the loop; returns when it has ended
    std::function<void(HWND)> end;        // ends the loop from outside
    bool isMenu = false;                  // a menu closes for the request, which runs right after it
};

void PrintTo(const SystemLoopRow& row, std::ostream* os) {
    *os << row.name;
}

void Cancel(HWND dialog) {
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

HWND ShownDialog() {
    return ShownWindow(L"#32770");
}

class RequestInSystemLoopTest : public MainFormTest, public ::testing::WithParamInterface<SystemLoopRow> {};

// "Open the saver's settings", posted to the application window while the loop is up, is carried out (the
// application window's default handling dropped it when a loop of Windows' own dispatched it). A menu closes
// first: the dialog does not open beneath it.
TEST_P(RequestInSystemLoopTest, ARequestPostedMeanwhileIsCarriedOut) {
    const SystemLoopRow& row = GetParam();
    BringToFront(*form);
    bool posted = false, carriedOut = false, whileUp = false, endedByTest = false;
    const DWORD start = ::GetTickCount();
    win::TTimer watcher;
    watcher.SetInterval(50);
    watcher.OnTimer = [&](win::TTimer& timer) {
        HWND loop = row.loopUp();
        if (TOptionsDlg* options = OptionsDialog(); options && ::IsWindowVisible(options->Handle())) {
            carriedOut = true;
            whileUp = whileUp || loop;
            ::PostMessageW(options->Handle(), WM_CLOSE, 0, 0);
            return;
        }
        if (!loop)
            return;
        if (!posted) {
            posted = PostTavorinRequest(win::Application().Handle(), trSaverOptions);
        } else if (carriedOut || ::GetTickCount() - start > 5000) {
            endedByTest = true;
            timer.SetEnabled(false);
            row.end(loop);
        }
    };
    watcher.SetEnabled(true);
    row.run(*form);
    ASSERT_TRUE(posted) << "the loop's window never showed";
    EXPECT_TRUE(PumpUntil([&] { return carriedOut && !OptionsDialog(); }, 5000)) << "the request was lost";
    watcher.SetEnabled(false);
    if (row.isMenu) {
        EXPECT_FALSE(endedByTest) << "the menu stayed open over the request";
        EXPECT_FALSE(whileUp) << "the dialog opened beneath the menu";
    } else {
        EXPECT_TRUE(whileUp) << "the request waited for the loop's end";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops,
    RequestInSystemLoopTest,
    ::testing::Values(
        SystemLoopRow{"MessageBox", &ShownDialog,
                      [](TMainForm&) { ::MessageBoxW(nullptr, L"A request comes", L"Tavorin test", MB_OK); },
                      [](HWND box) { ::PostMessageW(box, WM_COMMAND, IDOK, 0); }},
        SystemLoopRow{"FolderBrowser", &ShownDialog,
                      [](TMainForm& form) {
                          BROWSEINFOW bi{};
                          bi.hwndOwner = form.Handle();
                          bi.lpszTitle = L"A request comes";
                          bi.ulFlags = BIF_RETURNONLYFSDIRS;
                          if (PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&bi))
                              ::CoTaskMemFree(chosen);
                      },
                      &Cancel},
        SystemLoopRow{"FilesDialog", &ShownDialog,
                      [](TMainForm& form) {
                          wchar_t file[MAX_PATH] = L"";
                          OPENFILENAMEW ofn{};
                          ofn.lStructSize = sizeof(ofn);
                          ofn.hwndOwner = form.Handle();
                          ofn.lpstrFile = file;
                          ofn.nMaxFile = MAX_PATH;
                          ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
                          win::RunOpenFileDialog(ofn);
                      },
                      &Cancel},
        SystemLoopRow{"TheClocksMenu", &ShownMenu,
                      [](TMainForm& form) { ::SendMessageW(form.Handle(), kTrayIconMessage, 0, WM_RBUTTONUP); },
                      [](HWND) { ::EndMenu(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the system's messages to top-level windows ----

// Records what would be started; starts nothing.
class TShellStartLog : public win::TShellStarter {
  public:
    std::vector<std::wstring> opened;
    void RunProgram(const std::wstring&, const std::wstring&) override {}
    void ShellOpen(const std::wstring&, const std::wstring&, const std::wstring& parameters, int) override {
        opened.push_back(parameters);
    }
    void StartScreenSaver() override {}
};

LRESULT CALLBACK StandInProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

// A top-level window standing in for the desktop's icon view, which Wine does not have.
HWND CreateIconViewStandIn() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &StandInProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"TavorinTestIconView";
    ::RegisterClassW(&cls);
    return ::CreateWindowExW(0, cls.lpszClassName, L"icon view", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                             nullptr, cls.hInstance, nullptr);
}

class SessionMessagesTest : public MainFormTest, public ::testing::WithParamInterface<bool> {
  protected:
    void TearDown() override {
        win::SetShellStarter(nullptr);
        if (standIn_) {
            ::SetParent(form->Handle(), nullptr);
            ::DestroyWindow(standIn_);
        }
        MainFormTest::TearDown();
    }
    HWND standIn_ = nullptr;
};

// Windows sends the end of the logon, the power events and display changes to every top-level window: the
// application window always, the main window only while it is not inside the desktop's icon view. Either way
// the main window's handlers answer once.
TEST_P(SessionMessagesTest, TheApplicationWindowHandsThemToTheMainWindowOnce) {
    const bool mainTopLevel = GetParam();
    Settings().ShowWarning = true;
    Settings().Reminders.Add(test::Due(Now() + 1, u"still to come"));
    std::vector<HWND> topLevel{win::Application().Handle()};
    if (mainTopLevel) {
        topLevel.push_back(form->Handle());
    } else {
        standIn_ = CreateIconViewStandIn();
        ASSERT_NE(standIn_, nullptr);
        ::SetParent(form->Handle(), standIn_);
        ASSERT_EQ(::GetAncestor(form->Handle(), GA_PARENT), standIn_);
    }
    // As Windows sends them: to each top-level window in turn; one window's refusal refuses.
    auto send = [&](UINT msg, WPARAM wp, LPARAM lp, LRESULT refused) {
        bool anyRefused = false;
        for (HWND wnd : topLevel)
            anyRefused = ::SendMessageW(wnd, msg, wp, lp) == refused || anyRefused;
        return anyRefused;
    };
    const std::wstring settingsFile = win::ToWide(Settings().SettingsFile);
    ::DeleteFileW(settingsFile.c_str());

    test::TDialogAnswer answer(L"&No");
    EXPECT_TRUE(send(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, FALSE)) << "the user's No refuses the end of the logon";
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_TRUE(test::AnyTextContains(answer.texts, L"Are you sure you want to end this session?"));
    EXPECT_TRUE(send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0, BROADCAST_QUERY_DENY));
    EXPECT_EQ(answer.Answered(), 2);
    EXPECT_TRUE(test::AnyTextContains(answer.texts, L"Are you sure you want to suspend your computer?"));

    EXPECT_FALSE(win::test::PathExists(settingsFile));
    send(WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, -1);
    EXPECT_FALSE(win::test::ReadFileBytes(settingsFile).empty()) << "the end of the logon saved nothing";

    TShellStartLog starts;
    win::SetShellStarter(&starts);
    send(WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768), -1);
    EXPECT_EQ(starts.opened, std::vector<std::wstring>{L"/RESTART"}) << "the clock restarts once";
}

INSTANTIATE_TEST_SUITE_P(MainWindow,
                         SessionMessagesTest,
                         ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TopLevel" : "InsideTheIconView"; });

TEST_F(MainFormTest, TheMainWindowIsThemedAndHintsStayNavy) {
    EXPECT_EQ(form->DateTimeBar().Font().Name(), win::ProgramFont().Name());
    EXPECT_EQ(win::Screen().HintFont().Color(), clNavy);
    EXPECT_EQ(win::Screen().HintFont().Name(), win::ProgramFont().Name());
}

// ---- click-through and opacity ----

void ForgetUserChoices() {
    ::RegDeleteKeyW(HKEY_CURRENT_USER, win::kUserChoicesKey);
}

win::TZorvoMenuItem* FindItem(win::TZorvoMenuItem& parent, const std::wstring& caption) {
    for (int i = 0; i < parent.Count(); ++i)
        if (parent.Item(i).Caption() == caption)
            return &parent.Item(i);
    return nullptr;
}

LONG_PTR Layering(HWND wnd) {
    return ::GetWindowLongPtrW(wnd, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT);
}

class MainFormLayering : public MainFormTest {
  protected:
    void SetUp() override {
        ForgetUserChoices();
        BeforeTheForm();
        MainFormTest::SetUp();
    }
    void TearDown() override {
        MainFormTest::TearDown();
        g_trayTakesIcon = true;
        ForgetUserChoices();
    }
    virtual void BeforeTheForm() {}
    // The menu as the clock and the tray icon show it.
    win::TZorvoMenuItem& Menu() {
        if (form->Menu().OnPopup)
            form->Menu().OnPopup(form->Menu());
        return form->Menu().Items();
    }
};

TEST_F(MainFormLayering, MenuChoicesAreStoredAndLayerTheWindow) {
    HWND wnd = form->Handle();
    EXPECT_EQ(Layering(wnd), 0) << "an opaque window that takes the mouse by default";
    win::TZorvoMenuItem* through = FindItem(Menu(), L"Click-through");
    win::TZorvoMenuItem* opacity = FindItem(Menu(), L"Opacity");
    ASSERT_NE(through, nullptr);
    ASSERT_NE(opacity, nullptr);
    EXPECT_TRUE(through->Visible()) << "offered while the tray icon shows";
    EXPECT_FALSE(through->Checked());

    through->Click();
    EXPECT_EQ(Layering(wnd), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    EXPECT_EQ(win::ReadUserChoice(win::kClickThroughValue).value_or(9), 1u);
    EXPECT_TRUE(FindItem(Menu(), L"Click-through")->Checked());

    struct {
        const wchar_t* caption;
        int percent;
        BYTE alpha;
    } const levels[] = {{L"80 %", 80, 204}, {L"60 %", 60, 153}, {L"40 %", 40, 102}, {L"100 %", 100, 255}};
    for (const auto& level : levels) {
        win::TZorvoMenuItem* item = FindItem(*opacity, level.caption);
        ASSERT_NE(item, nullptr) << win::WideToUtf8(level.caption);
        item->Click();
        BYTE alpha = 0;
        DWORD flags = 0;
        EXPECT_TRUE(::GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, level.alpha) << level.percent;
        EXPECT_NE(flags & LWA_ALPHA, 0u);
        EXPECT_EQ(win::ReadUserChoice(win::kOpacityPercentValue).value_or(0), static_cast<DWORD>(level.percent));
        Menu();
        for (int i = 0; i < opacity->Count(); ++i)
            EXPECT_EQ(opacity->Item(i).Checked(), &opacity->Item(i) == item) << level.percent;
    }

    through->Click();
    EXPECT_EQ(Layering(wnd), 0) << "fully opaque and not click-through: no longer layered";
    EXPECT_EQ(win::ReadUserChoice(win::kClickThroughValue).value_or(9), 0u);
    FindItem(*opacity, L"60 %")->Click();
    EXPECT_EQ(Layering(wnd), WS_EX_LAYERED) << "see-through but taking the mouse";

    // The region and the drawing stay: the window keeps its outline.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(wnd, region), ERROR);
    ::DeleteObject(region);
}

// Without a notification area nothing would turn click-through off again: a stored choice waits for the icon.
class MainFormWithoutTray : public MainFormLayering {
  protected:
    void BeforeTheForm() override {
        ASSERT_TRUE(win::WriteUserChoice(win::kClickThroughValue, 1));
        ASSERT_TRUE(win::WriteUserChoice(win::kOpacityPercentValue, 80));
        g_trayTakesIcon = false;
    }
};

TEST_F(MainFormWithoutTray, ClickThroughOnlyWhileTheIconShows) {
    HWND wnd = form->Handle();
    EXPECT_FALSE(form->TrayIconShows());
    EXPECT_TRUE(form->ClickThrough());
    EXPECT_EQ(Layering(wnd), WS_EX_LAYERED) << "the stored opacity applies, click-through waits";
    EXPECT_FALSE(FindItem(Menu(), L"Click-through")->Visible());

    g_trayTakesIcon = true;
    Tray(WM_MOUSEMOVE);  // the icon is refreshed and now taken
    EXPECT_TRUE(form->TrayIconShows());
    EXPECT_EQ(Layering(wnd), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    EXPECT_TRUE(FindItem(Menu(), L"Click-through")->Visible());

    g_trayTakesIcon = false;  // the notification area went away
    Tray(WM_MOUSEMOVE);
    EXPECT_EQ(Layering(wnd), WS_EX_LAYERED);
    BYTE alpha = 0;
    EXPECT_TRUE(::GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 204);
}

// ---- the date/time bar and the time-zone dialog, on a clock the test holds ----

// 2027-06-15 10:00:00 UTC; it stands still, so every reading is the same instant.
constexpr std::uint64_t kJuneUtc = 116444736000000000ull + 1813053600ull * 10000000ull;

// The system's clock as the program's calls see it: UTC held still, the zone that the dialog sets taken at once,
// and the times the program would set recorded instead of set.
class HeldSystemClock final : public win::TSystemTimeCalls {
  public:
    HeldSystemClock() {
        zone.Bias = -60;  // Central Europe in summer: UTC + 2
        zone.DaylightBias = -60;
        zone.StandardDate.wMonth = 10;
        zone.DaylightDate.wMonth = 3;
    }
    std::uint64_t UtcFileTime() override { return kJuneUtc; }
    DWORD CurrentZone(TIME_ZONE_INFORMATION& out) override {
        out = zone;
        // June: a zone with daylight saving is in it.
        return zone.DaylightDate.wMonth != 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_UNKNOWN;
    }
    bool SetLocal(const SYSTEMTIME& local) override {
        setTimes.push_back(local);
        return true;
    }
    bool SetTimeZone(const TIME_ZONE_INFORMATION& tzi) override {
        zone = tzi;
        ++zoneSets;
        return true;
    }
    TIME_ZONE_INFORMATION zone{};
    std::vector<SYSTEMTIME> setTimes;
    int zoneSets = 0;
};

class MainFormHeldClock : public MainFormTest {
  protected:
    void SetUp() override {
        win::InstallWindowsClock(clock);
        MainFormTest::SetUp();
    }
    void TearDown() override {
        MainFormTest::TearDown();
        win::InstallWindowsClock();
    }
    HeldSystemClock clock;
};

BOOL CALLBACK FindTimeZoneDialog(HWND w, LPARAM lp) {
    if (auto* dialog = dynamic_cast<TTimeZoneForm*>(win::TWindow::FromHandle(w))) {
        *reinterpret_cast<TTimeZoneForm**>(lp) = dialog;
        return FALSE;
    }
    return TRUE;
}

// With the pickers open the user picks Tokyo in the time-zone dialog, then changes only the date: the clock is
// set to that date at Tokyo's time of day, not at the time the time picker showed before the zone changed.
TEST_F(MainFormHeldClock, AfterAZoneChangeTheUntouchedPickerHoldsTheNewZonesTime) {
    const TDateTime berlin = EncodeDate(2027, 6, 15) + EncodeTime(12, 0, 0, 0);
    const TDateTime tokyo = EncodeDate(2027, 6, 15) + EncodeTime(19, 0, 0, 0);
    ASSERT_EQ(Now(), berlin);
    win::TAdjustDateTime& bar = form->DateTimeBar();
    form->ShowDateTimeBar(true);
    form->ArrangeControls();
    bar.AdjustButton().SetDown(true);
    bar.AdjustButton().Click();
    ASSERT_TRUE(bar.Adjusting());
    EXPECT_NEAR(bar.TimePicker().DateTime(), berlin, 1e-8);

    bool picked = false;
    {
        THostilePump hostile([&] {
            TTimeZoneForm* dialog = nullptr;
            ::EnumThreadWindows(::GetCurrentThreadId(), &FindTimeZoneDialog, reinterpret_cast<LPARAM>(&dialog));
            if (!dialog)
                return;
            const auto& zones = dialog->ZoneInfos();
            for (std::size_t row = 0; row < zones.size(); ++row)
                if (zones[row].standardName == u"Tokyo Standard Time") {
                    dialog->ListTZ().SetItemIndex(static_cast<int>(row));
                    picked = true;
                }
            dialog->OkBtn().Click();
        });
        form->TimeZoneButton().Click();
        EXPECT_TRUE(hostile.Fired()) << "the dialog never handled messages";
    }
    ASSERT_TRUE(picked) << "no Tokyo among the system's zones";
    ASSERT_EQ(clock.zone.Bias, -540) << "the dialog did not apply Tokyo";
    ASSERT_EQ(Now(), tokyo);
    EXPECT_TRUE(clock.setTimes.empty()) << "the zone change set the clock";
    EXPECT_NEAR(bar.TimePicker().DateTime() - std::floor(bar.TimePicker().DateTime()), tokyo - std::floor(tokyo),
                1e-8)
        << "the time picker still shows the old zone's time";

    win::test::UserSets(bar.DatePicker(), EncodeDate(2027, 6, 20) + EncodeTime(7, 7, 7, 0));
    ASSERT_FALSE(clock.setTimes.empty()) << "the change did not set the clock";
    const auto fields = [](const SYSTEMTIME& t) {
        return std::vector<int>{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
    };
    for (const SYSTEMTIME& set : clock.setTimes)
        EXPECT_EQ(fields(set), (std::vector<int>{2027, 6, 20, 19, 0, 0})) << "the date chosen at Tokyo's time of day";
}

// Explorer restarting: its icons go and nothing is taken until it is back. With click-through on, the icon is the
// way back to the clock: click-through is off while no icon shows, and the icon comes back with the task bar's
// "TaskbarCreated".
TEST_F(MainFormLayering, WhileExplorerRestartsClickThroughWaitsAndTheIconComesBack) {
    HWND wnd = form->Handle();
    FindItem(Menu(), L"Click-through")->Click();
    ASSERT_EQ(Layering(wnd), WS_EX_LAYERED | WS_EX_TRANSPARENT);

    g_trayIcons.clear();
    g_trayTakesIcon = false;
    EXPECT_TRUE(PumpUntil([&] { return Layering(wnd) == 0; }, 5000)) << "the clock stays click-through, unreachable";
    EXPECT_FALSE(form->TrayIconShows());
    EXPECT_TRUE(form->ClickThrough()) << "the user's choice stays";

    g_trayTakesIcon = true;
    g_notifyCalls.clear();
    ::SendMessageW(win::Application().Handle(), TaskbarCreatedMessage(), 0, 0);
    ASSERT_FALSE(g_notifyCalls.empty()) << "the icon was not added again";
    EXPECT_EQ(LastCall().message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(LastCall().callback, kTrayIconMessage);
    EXPECT_EQ(g_trayIcons.count({wnd, 0u}), 1u);
    EXPECT_TRUE(form->TrayIconShows());
    EXPECT_EQ(Layering(wnd), WS_EX_LAYERED | WS_EX_TRANSPARENT);
}

// ---- requests that end the program: each runs in a process of its own (see CMakeLists.txt) ----

class MainFormEnding : public MainFormTest {
  protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // As the program runs it: closing the main window ends the program.
        win::Application().SetMainWindow(form.get());
    }
    static void RequestQuit() { PostTavorinRequest(win::Application().Handle(), trSaveAndQuit); }
};

// Exit while a new reminder window loads its playlist: nothing is shown, and the reminder is in the settings the
// exit saved.
TEST_F(MainFormEnding, QuitWhileTheReminderWindowOpensKeepsTheReminder) {
    Settings().RmdPlaySound = true;
    Settings().MediaList = win::ToU16(win::test::FreshFolder(L"seams music"));
    const TReminder reminder = test::Due(Now() + 1, u"kept for the next start");
    Settings().Reminders.Add(reminder);
    bool shown = true;
    {
        THostilePump hostile(&RequestQuit);
        shown = ShowReminder(reminder);
        EXPECT_TRUE(hostile.Fired());
    }
    EXPECT_TRUE(win::Application().Terminated());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(ReminderWindowOpen());
    EXPECT_EQ(LastCall().message, static_cast<DWORD>(NIM_DELETE));

    const std::string file = win::test::ReadFileBytes(win::ToWide(Settings().SettingsFile));
    ASSERT_FALSE(file.empty()) << "the exit saved nothing";
    const std::vector<TReminder> saved = testing::RemindersOfSettings(file);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Note, reminder.Note);
}

// A request to quit while the options dialog is up: the program ends without its tray icon coming back.
TEST_F(MainFormEnding, QuitWhileTheOptionsDialogIsUpLeavesNoTrayIcon) {
    {
        THostilePump hostile(&RequestQuit);
        form->ShowSettings(0);
        EXPECT_TRUE(hostile.Fired());
    }
    EXPECT_TRUE(win::Application().Terminated());
    EXPECT_EQ(OptionsDialog(), nullptr);
    EXPECT_EQ(LastCall().message, static_cast<DWORD>(NIM_DELETE));
}

}  // namespace
}  // namespace tavorin
