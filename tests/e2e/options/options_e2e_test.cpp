// The settings dialog of a running clock: later copies started with "/SCRSAVECFG" while it is open only switch
// it to the screen-saver page; the copy and the dialog stay.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <utility>
#include "clockcopy.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"

using namespace tavorin::e2e;

namespace {

HWND TabsOf(HWND dialog) {
    return ::FindWindowExW(dialog, nullptr, WC_TABCONTROLW, nullptr);
}

int ActivePage(HWND tabs) {
    return static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

TEST(OptionsInTheClock, ASecondOptionsRequestOnlySwitchesTheOpenDialogToTheSaverPage) {
    ASSERT_TRUE(NoClockLeft())
        << "a clock from an earlier test still runs";
    BlockView block;
    ASSERT_TRUE(block.Valid());
    ClockCopy clock(L"");
    ASSERT_TRUE(clock.WaitRunning(block));

    ClockCopy first(L"/SCRSAVECFG");
    EXPECT_EQ(first.WaitEnd(), 0);
    HWND dialog = WaitForWindow(clock.Pid(), L"TOptionsForm", L"Settings", kClockTimeout);
    ASSERT_NE(dialog, nullptr);
    HWND tabs = TabsOf(dialog);
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ActivePage(tabs) == 1; }, kClockTimeout)) << "opened on the saver page";

    // The user picks the first tab: a click at its place, the top left of the tabs.
    ::PostMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 8));
    ::PostMessageW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(12, 8));
    ASSERT_TRUE(WaitUntil([&] { return ActivePage(tabs) == 0; }, kClockTimeout));

    ClockCopy second(L"/SCRSAVECFG");
    EXPECT_EQ(second.WaitEnd(), 0);
    EXPECT_TRUE(WaitUntil([&] { return ActivePage(tabs) == 1; }, kClockTimeout)) << "switched to the saver page";
    EXPECT_EQ(CountWindows(clock.Pid(), L"TOptionsForm"), 1) << "no second dialog";
    EXPECT_TRUE(::IsWindowVisible(dialog));

    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, kClockTimeout));
    ::Sleep(200);
    EXPECT_TRUE(::IsWindow(clock.main)) << "the clock runs on after its dialog closed";
    EXPECT_TRUE(clock.Quit());
}

// The music page's playlist: the second list view of the dialog.
BOOL CALLBACK FindSecondListView(HWND wnd, LPARAM lp) {
    auto* found = reinterpret_cast<std::pair<int, HWND>*>(lp);
    wchar_t cls[64] = {};
    ::GetClassNameW(wnd, cls, 64);
    if (_wcsicmp(cls, WC_LISTVIEWW) == 0 && ++found->first == 2) {
        found->second = wnd;
        return FALSE;
    }
    return TRUE;
}

// "/QUIT" (the installer's, the uninstaller's) while the folder browser of the music page is up: the browser's
// own loop hands the request on, and the clock saves and ends; the quitting copy ends after it.
TEST(OptionsInTheClock, QuitWithTheFolderBrowserOpenEndsTheClock) {
    ASSERT_TRUE(NoClockLeft()) << "a clock from an earlier test still runs";
    BlockView block;
    ASSERT_TRUE(block.Valid());
    ClockCopy clock(L"");
    ASSERT_TRUE(clock.WaitRunning(block));
    ClockCopy settings(L"/SCRSAVECFG");
    EXPECT_EQ(settings.WaitEnd(), 0);
    HWND dialog = WaitForWindow(clock.Pid(), L"TOptionsForm", L"Settings", kClockTimeout);
    ASSERT_NE(dialog, nullptr);
    HWND tabs = TabsOf(dialog);
    ASSERT_TRUE(WaitUntil([&] { return ActivePage(tabs) == 1; }, kClockTimeout));
    ::PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 1);
    ::PostMessageW(tabs, WM_KEYUP, VK_RIGHT, 0xC0000001);
    ASSERT_TRUE(WaitUntil([&] { return ActivePage(tabs) == 2; }, kClockTimeout)) << "the music page";
    std::pair<int, HWND> playlist{0, nullptr};
    ::EnumChildWindows(dialog, &FindSecondListView, reinterpret_cast<LPARAM>(&playlist));
    ASSERT_NE(playlist.second, nullptr);
    // Insert, the add-folder key of the music page.
    ::PostMessageW(playlist.second, WM_KEYDOWN, VK_INSERT, 0);
    HWND browser = WaitForWindow(clock.Pid(), L"#32770", nullptr, kClockTimeout);
    ASSERT_NE(browser, nullptr) << "the folder browser did not open";

    ClockCopy quit(L"/QUIT");
    EXPECT_EQ(quit.WaitEnd(), 0) << "the quitting copy gave up: the clock never saw the request";
    EXPECT_EQ(clock.WaitEnd(), 0) << "the clock still runs (folder browser "
                                  << (::IsWindow(browser) ? "open" : "closed") << ")";
    EXPECT_FALSE(TavorinMutexExists());
}

}  // namespace
