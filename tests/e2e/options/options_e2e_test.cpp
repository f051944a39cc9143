// The settings dialog of a running clock: later copies started with "/SCRSAVECFG" while it is open only switch
// it to the screen-saver page; the copy and the dialog stay.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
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

}  // namespace
