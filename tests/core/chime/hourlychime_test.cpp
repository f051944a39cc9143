// The hourly chime's decision per tick: a Berlin clock driven from a steady UTC through ordinary hours and both
// daylight-saving changes of 2027 (ticks every second or skipping seconds), the quiet hours, and the local clock
// moved by hand (set back and forward, a resume after sleep).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/datetime.h"
#include "chime/hourlychime.h"

namespace tavorin {
namespace {

constexpr std::int64_t kDay = 86400;

// Seconds since 1899-12-30 00:00.
std::int64_t Seconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return std::llround(EncodeDate(year, month, day) * kDay) + hour * 3600 + minute * 60 + second;
}

// Europe/Berlin in 2027: summer time from 01:00 UTC on 28 March to 01:00 UTC on 31 October.
std::int64_t BerlinLocal(std::int64_t utc) {
    const bool summer = utc >= Seconds(2027, 3, 28, 1) && utc < Seconds(2027, 10, 31, 1);
    return utc + (summer ? 7200 : 3600);
}

TDateTime AsDateTime(std::int64_t seconds) {
    return static_cast<double>(seconds) / kDay;
}

std::string Text(std::int64_t local) {
    const std::int64_t t = local % kDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(t / 3600), static_cast<int>(t / 60 % 60),
                  static_cast<int>(t % 60));
    return text;
}

TChimeChoices On(int from = TChimeChoices::kDefaultQuietFrom, int to = TChimeChoices::kDefaultQuietTo) {
    return {true, from, to};
}

struct TRunCase {
    const char* name;
    TChimeChoices choices;
    std::int64_t utcFrom, utcTo;  // ticks from .. to, inclusive
    int step;                     // seconds between ticks
    std::vector<std::string> chimes;  // local times of the ticks that chime
};

void PrintTo(const TRunCase& c, std::ostream* out) {
    *out << c.name;
}

class ChimeRunTest : public ::testing::TestWithParam<TRunCase> {};

TEST_P(ChimeRunTest, ChimesAtTheTicksOfTheFullHours) {
    const TRunCase& c = GetParam();
    THourlyChime chime;
    std::vector<std::string> chimed;
    for (std::int64_t utc = c.utcFrom; utc <= c.utcTo; utc += c.step) {
        const std::int64_t local = BerlinLocal(utc);
        if (chime.IsChimeTick(AsDateTime(local), c.choices))
            chimed.push_back(Text(local));
    }
    EXPECT_EQ(chimed, c.chimes);
}

std::vector<std::string> Hours(std::initializer_list<int> hours) {
    std::vector<std::string> out;
    for (int h : hours)
        out.push_back(Text(h * 3600));
    return out;
}

// Local 00:00 .. 23:59:59 on 5 January 2027 is 23:00 UTC the day before .. 22:59:59.
const std::int64_t kWinterDay = Seconds(2027, 1, 4, 23);

const TRunCase kRunCases[] = {
    {"EverySecondOfTwoHours", On(), Seconds(2027, 1, 5, 8, 59, 50), Seconds(2027, 1, 5, 10, 0, 5), 1,
     {"10:00:00", "11:00:00"}},
    // Ticks 7 s apart: the first tick at or after each hour chimes.
    {"TicksSkippingSeconds", On(), Seconds(2027, 1, 5, 8, 59, 50), Seconds(2027, 1, 5, 10, 0, 5), 7,
     {"10:00:04", "11:00:02"}},
    // Ticks 50 and 70 s apart: the first tick after the hour chimes, once.
    {"TicksFiftySecondsApart", On(), Seconds(2027, 1, 5, 8, 59, 30), Seconds(2027, 1, 5, 9, 2, 0), 50,
     {"10:00:20"}},
    {"TicksSeventySecondsApart", On(), Seconds(2027, 1, 5, 8, 58, 10), Seconds(2027, 1, 5, 10, 4, 0), 70,
     {"10:00:30", "11:00:00"}},
    // Spring: 01:59:59 CET is followed by 03:00:00 CEST; 02:00 never comes, 03:00 chimes once.
    {"SpringForwardEverySecond", On(0, 0), Seconds(2027, 3, 27, 23, 59, 0), Seconds(2027, 3, 28, 2, 0, 30), 1,
     Hours({1, 3, 4})},
    {"SpringForwardTicksSkipping", On(0, 0), Seconds(2027, 3, 28, 0, 59, 31), Seconds(2027, 3, 28, 1, 1, 0), 3,
     {"03:00:01"}},
    // Autumn: 02:59:59 CEST is followed by 02:00:00 CET; the second 02:00 does not chime again (with ticks
    // 45 s apart the clock goes back from 02:59:20 CEST to 02:00:05 CET, then 03:00:05 CET chimes).
    {"AutumnBackEverySecond", On(0, 0), Seconds(2027, 10, 30, 22, 59, 0), Seconds(2027, 10, 31, 2, 0, 30), 1,
     Hours({1, 2, 3})},
    {"AutumnBackTicksSkipping", On(0, 0), Seconds(2027, 10, 31, 0, 59, 20), Seconds(2027, 10, 31, 2, 0, 30), 45,
     {"03:00:05"}},
    // A whole day in ticks of 10 s under each kind of quiet hours.
    {"QuietOvernight", On(22, 7), kWinterDay, kWinterDay + kDay - 1, 10,
     Hours({7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})},
    {"QuietWithinTheDay", On(9, 17), kWinterDay, kWinterDay + kDay - 1, 10,
     Hours({1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 23})},
    {"QuietFromMidnight", On(0, 1), kWinterDay, kWinterDay + kDay - 1, 10,
     Hours({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})},
    {"QuietUntilMidnight", On(23, 0), kWinterDay, kWinterDay + kDay - 1, 10,
     Hours({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})},
    // From 0 to 0 is never quiet; the day's first tick at 00:00:00 is the first seen, so midnight is not chimed.
    {"NeverQuiet", On(5, 5), kWinterDay - 10, kWinterDay + kDay - 1, 10,
     Hours({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})},
    {"Off", {false, 0, 0}, kWinterDay, kWinterDay + kDay - 1, 10, {}},
    // Stored hours out of range count as the defaults, 22 to 7.
    {"QuietHoursOutOfRange", On(24, -1), kWinterDay, kWinterDay + kDay - 1, 10,
     Hours({7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})},
};

INSTANTIATE_TEST_SUITE_P(HourlyChime, ChimeRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Local readings one after another, as the clock reported them: moves of the clock by hand and sleep.
struct TJumpCase {
    const char* name;
    std::vector<std::int64_t> ticks;  // local seconds
    std::vector<std::string> chimes;
};

void PrintTo(const TJumpCase& c, std::ostream* out) {
    *out << c.name;
}

class ChimeJumpTest : public ::testing::TestWithParam<TJumpCase> {};

TEST_P(ChimeJumpTest, ChimesOnlyForAnHourJustReached) {
    const TJumpCase& c = GetParam();
    THourlyChime chime;
    std::vector<std::string> chimed;
    for (std::int64_t local : c.ticks)
        if (chime.IsChimeTick(AsDateTime(local), On(0, 0)))
            chimed.push_back(Text(local));
    EXPECT_EQ(chimed, c.chimes);
}

std::int64_t L(int hour, int minute, int second, int day = 5) {
    return Seconds(2027, 1, day, hour, minute, second);
}

const TJumpCase kJumpCases[] = {
    {"FirstTickAtTheHourIsNotChimed", {L(10, 0, 0), L(10, 0, 1)}, {}},
    {"ResumeJustAfterAnHour", {L(8, 0, 0), L(10, 0, 30)}, {"10:00:30"}},
    {"ResumeAMinuteAfter", {L(8, 0, 0), L(10, 1, 0)}, {"10:01:00"}},
    {"ResumeLongerAfter", {L(8, 0, 0), L(10, 1, 1), L(10, 1, 2)}, {}},
    {"SetForwardPastAnHour", {L(9, 30, 0), L(11, 30, 0), L(11, 30, 1)}, {}},
    {"SetForwardOntoAnHour", {L(9, 30, 0), L(13, 0, 20)}, {"13:00:20"}},
    // Set back over the hour just chimed: reaching it again does not chime twice.
    {"SetBackOverTheHourChimed", {L(9, 59, 59), L(10, 0, 0), L(10, 0, 30), L(9, 59, 50), L(9, 59, 59), L(10, 0, 0)},
     {"10:00:00"}},
    // Set back a day: the same time of day is another hour.
    {"SetBackADay", {L(9, 59, 59), L(10, 0, 0), L(9, 59, 59, 4), L(10, 0, 0, 4)}, {"10:00:00", "10:00:00"}},
    // Set back without crossing a full hour, then on: the next hour chimes.
    {"SetBackWithinTheHour", {L(10, 40, 0), L(10, 10, 0), L(10, 59, 59), L(11, 0, 0)}, {"11:00:00"}},
};

INSTANTIATE_TEST_SUITE_P(HourlyChime, ChimeJumpTest, ::testing::ValuesIn(kJumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HourlyChime, ReadingsNoClockGivesAreIgnored) {
    THourlyChime chime;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (TDateTime bad : {nan, -1.5, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(chime.IsChimeTick(bad, On(0, 0)));
    // A bad reading between two good ones is a gap: the tick after it is a first one again.
    EXPECT_FALSE(chime.IsChimeTick(AsDateTime(L(9, 59, 59)), On(0, 0)));
    EXPECT_FALSE(chime.IsChimeTick(nan, On(0, 0)));
    EXPECT_FALSE(chime.IsChimeTick(AsDateTime(L(10, 0, 0)), On(0, 0)));
    EXPECT_FALSE(chime.IsChimeTick(AsDateTime(L(10, 59, 59)), On(0, 0)));
    EXPECT_TRUE(chime.IsChimeTick(AsDateTime(L(11, 0, 0)), On(0, 0)));
}

TEST(HourlyChime, StoredHoursOutsideTheDayReadAsTheDefault) {
    const struct {
        std::int64_t stored;
        int read;
    } cases[] = {{0, 0}, {7, 7}, {23, 23}, {24, 22}, {-1, 22}, {0xFFFFFFFF, 22}};
    for (const auto& c : cases)
        EXPECT_EQ(ChimeHourOrDefault(c.stored, 22), c.read) << c.stored;
}

}  // namespace
}  // namespace tavorin
