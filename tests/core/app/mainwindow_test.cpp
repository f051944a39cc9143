// Snapping, the rainbow's step and the error report's mail link.
#include "app/mainwindow.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

TEST(MainWindow, SnapsWithinEightPixelsOfAnEdge) {
    struct Case {
        int position, expected;
    } cases[] = {
        {8, 0},
        {-8, 0},
        {9, 9},
        {-9, -9},
        {500, 500},
        // 301 wide on a 1280-wide area: the right edge snaps at 1280.
        {1280 - 301 - 8, 979},
        {1280 - 301 + 8, 979},
        {1280 - 301 - 9, 970},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapToEdges(c.position, 301, 0, 1280), c.expected) << c.position;
    // A window as wide as the area meets both edges; the near one wins.
    EXPECT_EQ(SnapToEdges(5, 1280, 0, 1280), 0);
}

TEST(MainWindow, RainbowStepsBackAndRaisesTheLevelEveryThirdPhase) {
    int phase = 0, level = 511;
    StepRainbow(phase, level);
    EXPECT_EQ(phase, 255);
    EXPECT_EQ(level, 0);  // 255 is divisible by 3: the level wraps
    StepRainbow(phase, level);
    EXPECT_EQ(phase, 254);
    EXPECT_EQ(level, 0);
    int raised = 0;
    for (int i = 0; i < 256; ++i) {
        const int before = level;
        StepRainbow(phase, level);
        raised += level != before;
    }
    EXPECT_EQ(raised, 86);  // phases 0, 3, ..., 255
}

// The rainbow's timer fired at the given ticks (ms since its start, offset by `origin`): the steps each firing
// took.
std::vector<int> RainbowStepsAt(const std::vector<std::uint32_t>& firings, std::uint32_t origin = 1000) {
    std::uint32_t tick = origin;
    SetRainbowTickSource([&] { return tick; });
    TRainbowPace pace;
    pace.Restart();
    std::vector<int> steps;
    for (std::uint32_t at : firings) {
        tick = origin + at;
        steps.push_back(pace.StepsDue());
    }
    SetRainbowTickSource({});
    return steps;
}

std::vector<std::uint32_t> Firings(double everyMs, double seconds) {
    std::vector<std::uint32_t> at;
    for (int n = 1; n * everyMs <= seconds * 1000; ++n)
        at.push_back(static_cast<std::uint32_t>(n * everyMs));  // a tick count in whole, truncated milliseconds
    return at;
}

int Sum(const std::vector<int>& steps) {
    int sum = 0;
    for (int s : steps)
        sum += s;
    return sum;
}

TEST(MainWindow, TheRainbowTakesSixtyFourStepsASecondHoweverOftenItsTimerFires) {
    struct Case {
        const char* system;
        double everyMs;
    } cases[] = {
        {"Wine, the timer run every millisecond", 1},
        {"Windows with a 1 ms clock, timers at their 10 ms floor", 10},
        {"Windows' default 15.625 ms tick", 15.625},
        {"the timer's own interval", kRainbowTimerMs},
        {"a late timer", 16},
        {"a timer held up to every 50 ms", 50},
    };
    for (const Case& c : cases) {
        const std::vector<int> steps = RainbowStepsAt(Firings(c.everyMs, 10));
        EXPECT_NEAR(Sum(steps), 640, 1) << c.system;
    }
    // On Windows' own tick every firing takes one step, as a 1 ms timer's would there.
    for (int s : RainbowStepsAt(Firings(15.625, 10)))
        ASSERT_EQ(s, 1);
}

TEST(MainWindow, TheRainbowCountsAcrossTheTickWrapAndTakesOneStepAfterAStall) {
    // Ten seconds on either side of the 32-bit wrap of the tick count.
    EXPECT_EQ(Sum(RainbowStepsAt(Firings(15.625, 20), 0xFFFFFFFFu - 10000)), 1280);
    // Held up for a second: one step, as a window timer fires once for all the ticks it missed; then on as before.
    std::vector<std::uint32_t> firings = Firings(15.625, 1);
    for (std::uint32_t at : Firings(15.625, 1))
        firings.push_back(2000 + at);
    const std::vector<int> steps = RainbowStepsAt(firings);
    EXPECT_EQ(steps[64], 1) << "the first firing after the stall";
    EXPECT_EQ(Sum(steps), 128);
}

TEST(MainWindow, MailLinkEncodesSubjectAndBody) {
    EXPECT_EQ(MailLink(u"support@example.org", u"Tavorin Error Report", u"Access violation at 0x0"),
              u"mailto:support@example.org?subject=Tavorin%20Error%20Report&body=Access%20violation%20at%200x0");
    // A message cannot add recipients or fields, nor end the link.
    EXPECT_EQ(MailLink(u"a@b", u"s", u"x&cc=evil@example.org?bcc=y #\"%\r\n"),
              u"mailto:a@b?subject=s&body=x%26cc%3Devil%40example.org%3Fbcc%3Dy%20%23%22%25%0D%0A");
    EXPECT_EQ(MailLink(u"a@b", u"E-mail from an user", u""), u"mailto:a@b?subject=E-mail%20from%20an%20user");
    EXPECT_EQ(MailLink(u"a@b", u"s", u"\u00e9\u25c8\U0001F600\xD800"),
              u"mailto:a@b?subject=s&body=%C3%A9%E2%97%88%F0%9F%98%80%EF%BF%BD");
}

TEST(MainWindow, ErrorReportQuestion) {
    EXPECT_EQ(ErrorReportQuestion(u"Tavorin"),
              u"Tavorin has encountered a problem and needs to close. We are sorry for the inconvenience.\r"
              u"Do you want to send error report?");
}

}  // namespace
}  // namespace tavorin
