// Whether a full-screen program is in front on the clock's monitor, on a fake pair of monitors side by side, and
// the balloon text of held reminders.
#include "app/fullscreenview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavorin {
namespace {

const TScreenRect kLeft{0, 0, 1920, 1080};
const TScreenRect kRight{1920, 0, 3200, 1024};
const TScreenRect kClockOnLeft{1600, 0, 1901, 301};
const TScreenRect kClockOnRight{2900, 0, 3200, 301};
// A maximised window with a caption on the left monitor when the task bar hides itself: its frame reaches past
// the monitor, its client area starts below the caption.
const TForegroundWindow kMaximised{{-8, -8, 1928, 1088}, {0, 23, 1920, 1080}};
const TForegroundWindow kFullLeft{kLeft, kLeft};
const TForegroundWindow kFullRight{kRight, kRight};
// One window over both monitors (a film stretched across them).
const TForegroundWindow kAcrossBoth{{0, 0, 3200, 1080}, {0, 0, 3200, 1080}};
const TForegroundWindow kSmall{{100, 100, 900, 700}, {108, 131, 892, 692}};

struct Case {
    const char* name;
    std::optional<int> state;
    std::optional<TForegroundWindow> foreground;
    bool excluded;
    TScreenRect clock;
    bool inFront;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FullScreenInFrontTest : public ::testing::TestWithParam<Case> {};

TEST_P(FullScreenInFrontTest, OnTheClocksMonitor) {
    const Case& c = GetParam();
    TFullScreenView view;
    view.NotificationState = c.state;
    view.Foreground = c.foreground;
    view.ForegroundExcluded = c.excluded;
    view.Monitors = {{u"\\\\.\\DISPLAY1", kLeft, {0, 0, 1920, 1040}, true, 0},
                     {u"\\\\.\\DISPLAY2", kRight, kRight, false, 0}};
    view.Clock = c.clock;
    EXPECT_EQ(FullScreenInFront(view), c.inFront);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    FullScreenInFrontTest,
    ::testing::Values(
        // What the state says nothing about (Wine's answer, or none): the foreground window's client area.
        Case{"CoveringTheClocksMonitor", nsAcceptsNotifications, kFullLeft, false, kClockOnLeft, true},
        Case{"CoveringWithoutAState", std::nullopt, kFullLeft, false, kClockOnLeft, true},
        Case{"CoveringTheOtherMonitor", nsAcceptsNotifications, kFullRight, false, kClockOnLeft, false},
        Case{"CoveringTheOtherMonitorWithTheClockThere", nsAcceptsNotifications, kFullRight, false, kClockOnRight,
             true},
        Case{"AcrossBothMonitors", std::nullopt, kAcrossBoth, false, kClockOnRight, true},
        Case{"MaximisedWithACaption", nsAcceptsNotifications, kMaximised, false, kClockOnLeft, false},
        Case{"ASmallWindow", nsAcceptsNotifications, kSmall, false, kClockOnLeft, false},
        Case{"NoForegroundWindow", nsAcceptsNotifications, std::nullopt, false, kClockOnLeft, false},
        // Our own window (the screen saver), the desktop or the shell in front: never, whatever else is said.
        Case{"OursOrTheDesktopInFront", nsAcceptsNotifications, kFullLeft, true, kClockOnLeft, false},
        Case{"OursInFrontWhileTheShellSaysBusy", nsBusy, kFullLeft, true, kClockOnLeft, false},
        // The shell's own answer.
        Case{"BusyOnTheClocksMonitor", nsBusy, kFullLeft, false, kClockOnLeft, true},
        Case{"BusyOnTheOtherMonitor", nsBusy, kFullRight, false, kClockOnLeft, false},
        Case{"BusyWithNoForegroundWindowKnown", nsBusy, std::nullopt, false, kClockOnLeft, true},
        Case{"Direct3DOnTheClocksMonitor", nsRunningD3DFullScreen, kFullRight, false, kClockOnRight, true},
        Case{"Direct3DOnTheOtherMonitor", nsRunningD3DFullScreen, kFullRight, false, kClockOnLeft, false},
        Case{"PresentationModeEverywhere", nsPresentationMode, kSmall, false, kClockOnRight, true},
        Case{"QuietTimeIsNoFullScreen", nsQuietTime, kSmall, false, kClockOnLeft, false},
        Case{"ALockedScreenStillLooksAtTheWindow", nsNotPresent, kFullLeft, false, kClockOnLeft, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FullScreenInFront, NoMonitorsNoAnswer) {
    TFullScreenView view;
    view.NotificationState = nsBusy;
    view.Clock = kClockOnLeft;
    EXPECT_FALSE(FullScreenInFront(view));
}

TEST(HeldRemindersBalloon, OneLabelALineCutWithAnEllipsis) {
    EXPECT_EQ(HeldRemindersBalloonText({u"Tea"}), u"Tea");
    EXPECT_EQ(HeldRemindersBalloonText({u"Tea", u"Call Mia"}), u"Tea\r\nCall Mia");
    EXPECT_EQ(HeldRemindersBalloonText({}), u"");

    const std::u16string full(kBalloonTextMax, u'x');
    EXPECT_EQ(HeldRemindersBalloonText({full}), full) << "one that fits is not cut";
    const std::u16string cut = HeldRemindersBalloonText({full, u"more"});
    ASSERT_EQ(cut.size(), kBalloonTextMax);
    EXPECT_EQ(cut.back(), u'\u2026');
    EXPECT_EQ(cut.substr(0, kBalloonTextMax - 1), full.substr(0, kBalloonTextMax - 1));

    // A surrogate pair across the cut goes whole.
    std::u16string pairs(kBalloonTextMax - 2, u'x');
    pairs += u"\U0001F514\U0001F514";
    const std::u16string kept = HeldRemindersBalloonText({pairs});
    ASSERT_EQ(kept.size(), kBalloonTextMax - 1);
    EXPECT_EQ(kept.substr(0, kBalloonTextMax - 2), pairs.substr(0, kBalloonTextMax - 2));
    EXPECT_EQ(kept.back(), u'\u2026');
}

}  // namespace
}  // namespace tavorin
