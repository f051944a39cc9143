// Where the clock goes on sets of monitors: two side by side, one left of the primary at negative coordinates, one
// taken away and brought back; and the user's place as it is kept between runs.
#include "app/placement.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// The work area ends 40 pixels above the bounds here and on kLeft, so a result taken from the
// wrong rectangle shows up. On kRight both are equal and the difference cannot be seen.
const TMonitor kPrimary{u"\\\\.\\DISPLAY1", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
const TMonitor kRight{u"\\\\.\\DISPLAY2", {1920, 0, 3840, 1440}, {1920, 0, 3840, 1440}, false};  // the 150 % one
const TMonitor kLeft{u"\\\\.\\DISPLAY3", {-1280, -200, 0, 824}, {-1280, -200, 0, 784}, false};

const std::vector<TMonitor> kSideBySide{kPrimary, kRight};
const std::vector<TMonitor> kWithLeft{kPrimary, kLeft};
const std::vector<TMonitor> kPrimaryOnly{kPrimary};

constexpr int kW = 301;
// Measured from the window's top left corner: a clock at x 400 has its pivot at x 550.
constexpr TScreenPoint kPivot{150, 150};

// Keeps the monitor's bounds beside its name, because a place counts only while both still match a
// present monitor.
TUserPlace UserOn(const TMonitor& m, TScreenPoint p) {
    return {p, m.Device, m.Bounds};
}

struct StartCase {
    const char* name;
    const std::vector<TMonitor>* monitors;
    std::optional<TScreenPoint> saved;
    std::optional<TUserPlace> user;
    bool alwaysCorner;
    TScreenPoint expected;
};

class StartPlaceTest : public ::testing::TestWithParam<StartCase> {};

// The case names hold blanks and commas, which GoogleTest does not accept in test names. The tests
// are therefore numbered, and a failure prints the name instead.
TEST_P(StartPlaceTest, GoesWhereTheRulesSay) {
    const StartCase& c = GetParam();
    const TStartPlacing placing{c.saved, c.user, c.alwaysCorner, kW, kPivot};
    EXPECT_EQ(StartPlace(*c.monitors, placing), c.expected) << c.name;
}

const TScreenPoint kCorner{1920 - kW, 0};

// A matching user's place wins over the saved point, and alwaysCorner wins over both. The 48 px
// limit is exact, as right edges are exclusive: x 1722 puts the pivot at 1872, and 1872 + 48 =
// 1920 is already outside, while x 1721 reaches only 1919. With y -102 the pivot is at 48, so the
// top margin just touches 0. At x 1770 the margin runs from 1872 to 1968 over two monitors, and
// neither holds it whole. In the last case, adding the pivot to 2147483600 would pass the largest
// int, so the place must be refused without overflowing.
INSTANTIATE_TEST_SUITE_P(
    Monitors,
    StartPlaceTest,
    ::testing::Values(
        StartCase{"first start", &kSideBySide, std::nullopt, std::nullopt, false, kCorner},
        StartCase{"saved on the primary", &kSideBySide, TScreenPoint{400, 300}, std::nullopt, false, {400, 300}},
        StartCase{"saved on the second monitor", &kSideBySide, TScreenPoint{3000, 900}, std::nullopt, false,
                  {3000, 900}},
        StartCase{"saved left of the primary", &kWithLeft, TScreenPoint{-1000, -150}, std::nullopt, false,
                  {-1000, -150}},
        StartCase{"always the corner", &kSideBySide, TScreenPoint{3000, 900}, std::nullopt, true, kCorner},
        StartCase{"saved on a monitor taken away", &kPrimaryOnly, TScreenPoint{3000, 900}, std::nullopt, false,
                  kCorner},
        // The pivot and 48 px around it must be on a monitor: a clock mostly off the screen is not kept there.
        StartCase{"pivot too near the edge", &kPrimaryOnly, TScreenPoint{1920 - 150 - 48, 0}, std::nullopt, false,
                  kCorner},
        StartCase{"pivot just far enough in", &kPrimaryOnly, TScreenPoint{1920 - 150 - 49, -102}, std::nullopt,
                  false, {1920 - 150 - 49, -102}},
        StartCase{"pivot across two monitors", &kSideBySide, TScreenPoint{1920 - 150, 300}, std::nullopt, false,
                  kCorner},
        // Moved to the corner while its monitor was away, the user's place comes back with the monitor.
        StartCase{"the user's monitor is back", &kSideBySide, kCorner, UserOn(kRight, {3000, 900}), false,
                  {3000, 900}},
        StartCase{"the user's monitor is still away", &kPrimaryOnly, kCorner, UserOn(kRight, {3000, 900}), false,
                  kCorner},
        StartCase{"a monitor of that name, now another size", &kSideBySide, TScreenPoint{400, 300},
                  TUserPlace{{2500, 900}, kRight.Device, {1920, 0, 3200, 1024}}, false, {400, 300}},
        StartCase{"the user's place left of the primary", &kWithLeft, TScreenPoint{500, 500},
                  UserOn(kLeft, {-1000, -150}), false, {-1000, -150}},
        StartCase{"the user's place, always the corner", &kSideBySide, kCorner, UserOn(kRight, {3000, 900}), true,
                  kCorner},
        StartCase{"a kept place at the end of the numbers", &kSideBySide, TScreenPoint{400, 300},
                  TUserPlace{{2147483600, 2147483600}, kRight.Device, kRight.Bounds}, false, {400, 300}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(HomeArea, IsTheWorkAreaOfTheMonitorHoldingMostOfTheWindow) {
    // Of the 301 columns 120 lie on the primary and 181 on the right one; in the next check it is
    // 220 against 81.
    EXPECT_EQ(HomeArea(kSideBySide, {1800, 100, 2101, 401}), kRight.Work);    // two thirds on the right one
    EXPECT_EQ(HomeArea(kSideBySide, {1700, 100, 2001, 401}), kPrimary.Work);  // most on the primary
    EXPECT_EQ(HomeArea(kWithLeft, {-300, 0, 1, 301}), kLeft.Work);
    EXPECT_EQ(HomeArea(kSideBySide, {9000, 200, 9301, 501}), kRight.Work) << "off every monitor: the nearest";
    // Without monitors there is no nearest one either, and the result is an empty rectangle.
    EXPECT_EQ(HomeArea({}, {0, 0, 10, 10}), TScreenRect{});
}

TEST(KeptInside, LeftAndTopOvershootFirstThenRightAndBottom) {
    const TScreenRect area = kLeft.Work;  // negative coordinates
    EXPECT_EQ(KeptInside(area, {-1000, -150, -699, 151}), (TScreenPoint{-1000, -150})) << "inside stays";
    EXPECT_EQ(KeptInside(area, {-1300, -250, -999, 51}), (TScreenPoint{-1280, -200}));
    // The right edge is 101 past 0 and the bottom 117 past 784, so the window moves to -200 - 101
    // = -301 and 600 - 117 = 483.
    EXPECT_EQ(KeptInside(area, {-200, 600, 101, 901}), (TScreenPoint{-301, 483}));
    // 200 wide in an area of 100: aligning the right edge would give x -100 and hide the left
    // part.
    EXPECT_EQ(KeptInside({0, 0, 100, 100}, {-5, 0, 195, 50}), (TScreenPoint{0, 0})) << "too wide: left edge kept";
}

// The device name is the last field and may itself contain a comma, so the reader must not split
// after the sixth one. The extreme int values have to survive as well.
TEST(UserPlace, ReadsBackWhatWasWritten) {
    for (const TUserPlace& place : {UserOn(kRight, {3000, 900}), UserOn(kLeft, {-1000, -150}),
                                    TUserPlace{{-2147483647 - 1, 2147483647}, u"\\\\.\\DISPLAY1,x", kPrimary.Bounds}}) {
        const std::u16string text = FormatUserPlace(place);
        EXPECT_EQ(ParseUserPlace(text), place);
    }
    // Pins the order of the fields: point, bounds, device. A round trip alone would still pass if
    // writer and reader changed together, yet places kept by an earlier run would no longer be
    // read.
    EXPECT_EQ(FormatUserPlace(UserOn(kLeft, {-1000, -150})), u"-1000,-150,-1280,-200,0,824,\\\\.\\DISPLAY3");
}

TEST(UserPlace, RefusesWhatIsNoPlace) {
    // Refused are a missing or empty device, bounds that are empty or reversed, and numbers that
    // are blank, signed with a plus, followed by a space or too large. 2147483648 is one past the
    // int range, and the twenty nines do not even fit 64 bits.
    for (const char16_t* text : {u"", u"1,2,3,4,5,6", u"1,2,3,4,5,6,", u"1,2,0,0,0,0,D", u"1,2,0,0,-5,10,D",
                                 u"x,2,0,0,10,10,D", u"1,,0,0,10,10,D", u"1,2,0,0,10,10", u"2147483648,2,0,0,10,10,D",
                                 u"+1,2,0,0,10,10,D", u"1 ,2,0,0,10,10,D", u"99999999999999999999,2,0,0,10,10,D"})
        EXPECT_FALSE(ParseUserPlace(text).has_value()) << std::string(text, text + std::char_traits<char16_t>::length(text));
}

}  // namespace
}  // namespace tavorin
