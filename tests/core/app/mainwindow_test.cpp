// Snapping, the rainbow's step and the error report's mail link.
#include "app/mainwindow.h"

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
