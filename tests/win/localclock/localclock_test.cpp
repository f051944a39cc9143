// The Windows clock: local time from UTC and the zone in force at every reading. A fake of the two system calls
// shows that a new zone and a change of daylight saving reach a running program at the next reading; the real
// calls are checked against the system's own local time and, under a chosen TZ, against the expected offset.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include <gtest/gtest.h>

#include "base/datetime.h"
#include "clock/localclock.h"
#include "reminders/clockjump.h"

namespace tavorin::win {
namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ull;
constexpr std::uint64_t kTicksPerSecond = 10000000ull;
// 2027-03-28 00:59:50 UTC, ten seconds before daylight saving starts in Central Europe.
constexpr std::uint64_t kSpringUtc = kFileTimeOf1970 + 1806195590ull * kTicksPerSecond;

TIME_ZONE_INFORMATION Zone(LONG bias, LONG daylightBias) {
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = bias;
    zone.DaylightBias = daylightBias;
    if (daylightBias != 0) {
        zone.StandardDate.wMonth = 10;
        zone.DaylightDate.wMonth = 3;
    }
    return zone;
}

std::uint64_t FileTimeOf(const SYSTEMTIME& st) {
    FILETIME ft{};
    EXPECT_TRUE(::SystemTimeToFileTime(&st, &ft));
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

std::uint64_t FileTimeOf(WORD y, WORD mo, WORD d, WORD h) {
    return FileTimeOf(SYSTEMTIME{y, mo, 0, d, h, 0, 0, 0});
}

class FakeSystemTime final : public TSystemTimeCalls {
  public:
    std::uint64_t UtcFileTime() override { return utc; }
    DWORD CurrentZone(TIME_ZONE_INFORMATION& out) override {
        out = zone;
        return id;
    }
    // As Windows does it: the local time becomes UTC with the bias of the period in force at the call; the period
    // then follows the new UTC when the fake is given the summer's bounds.
    bool SetLocal(const SYSTEMTIME& local) override {
        if (!accepts)
            return false;
        std::int32_t offset = 0;
        EXPECT_TRUE(ZoneOffsetMinutes(zone, id, offset));
        utc = FileTimeOf(local) - static_cast<std::int64_t>(offset) * 60 * kTicksPerSecond;
        if (summerEnd > summerStart)
            id = utc >= summerStart && utc < summerEnd ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
        return true;
    }
    bool SetTimeZone(const TIME_ZONE_INFORMATION&) override { return false; }
    std::uint64_t utc = kSpringUtc;
    TIME_ZONE_INFORMATION zone = Zone(-60, -60);  // Central Europe
    DWORD id = TIME_ZONE_ID_STANDARD;
    bool accepts = true;
    std::uint64_t summerStart = 0, summerEnd = 0;
};

TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

class WindowsClock : public ::testing::Test {
  protected:
    void SetUp() override { InstallWindowsClock(fake); }
    void TearDown() override {
        InstallWindowsClock();  // TimeCalls() must not outlive the fake
        ResetClockSource();
        SetTickSource({});
    }
    FakeSystemTime fake;
};

TEST_F(WindowsClock, ANewZoneAndDaylightSavingReachTheRunningClockAtTheNextReading) {
    EXPECT_EQ(Now(), At(2027, 3, 28, 1, 59, 50));
    EXPECT_EQ(ReadLocalClock().OffsetSeconds, 3600);

    fake.id = TIME_ZONE_ID_DAYLIGHT;
    EXPECT_EQ(Now(), At(2027, 3, 28, 2, 59, 50)) << "daylight saving in force";
    EXPECT_EQ(ReadLocalClock().OffsetSeconds, 7200);

    fake.zone = Zone(-540, 0);  // Tokyo, applied by the time-zone dialog
    fake.id = TIME_ZONE_ID_UNKNOWN;
    EXPECT_EQ(Now(), At(2027, 3, 28, 9, 59, 50));
    fake.zone = Zone(-330, 0);  // India, half an hour off the full hours
    EXPECT_EQ(Now(), At(2027, 3, 28, 6, 29, 50));
    fake.zone = Zone(600, 0);  // Hawaii, the day before
    EXPECT_EQ(Now(), At(2027, 3, 27, 14, 59, 50));
    EXPECT_EQ(ReadLocalClock().OffsetSeconds, -36000);
}

TEST_F(WindowsClock, AZoneThatCannotBeReadKeepsTheOffsetReadLast) {
    fake.id = TIME_ZONE_ID_DAYLIGHT;
    EXPECT_EQ(ReadLocalClock().OffsetSeconds, 7200);
    fake.id = TIME_ZONE_ID_INVALID;
    fake.utc += 5 * kTicksPerSecond;
    EXPECT_EQ(Now(), At(2027, 3, 28, 2, 59, 55));
    fake.id = TIME_ZONE_ID_STANDARD;
    fake.zone.Bias = 100000;  // damaged: no zone is days away from UTC
    EXPECT_EQ(ReadLocalClock().OffsetSeconds, 7200);
}

TEST_F(WindowsClock, DaylightSavingStartingIsNoClockJumpButTheUserSettingTheClockIs) {
    std::uint32_t tick = 5000;
    SetTickSource([&] { return tick; });
    ResetClockJumpReference();
    for (int i = 0; i < 20; ++i) {
        tick += 1000;
        fake.utc += kTicksPerSecond;
        fake.id = fake.utc >= kSpringUtc + 10 * kTicksPerSecond ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
        EXPECT_FALSE(ClockJumped()) << i;
    }
    EXPECT_EQ(Now(), At(2027, 3, 28, 3, 0, 10));
    tick += 1000;
    fake.utc -= 3599 * kTicksPerSecond;  // a second on, and the user sets the clock back an hour
    EXPECT_TRUE(ClockJumped());
}

// The date/time bar sets a local time; across a change of daylight saving it must still be the time the user
// chose (Berlin, 2027: summer time from 28 March to 31 October, 01:00 UTC).
TEST(SetSystemLocalTime, TheTimeChosenIsSetInThePeriodOfTheNewDate) {
    struct TCase {
        const char* Name;
        std::uint64_t Now;
        SYSTEMTIME Chosen;
        std::uint64_t Utc;
    };
    const TCase cases[] = {
        {"winter to summer", FileTimeOf(2027, 1, 10, 12), {2027, 7, 0, 1, 12, 0, 0, 0}, FileTimeOf(2027, 7, 1, 10)},
        {"summer to winter", FileTimeOf(2027, 7, 10, 12), {2027, 12, 0, 1, 12, 0, 0, 0}, FileTimeOf(2027, 12, 1, 11)},
        {"within winter", FileTimeOf(2027, 1, 10, 12), {2027, 2, 0, 1, 12, 0, 0, 0}, FileTimeOf(2027, 2, 1, 11)},
        {"within summer", FileTimeOf(2027, 7, 10, 12), {2027, 8, 0, 1, 12, 0, 0, 0}, FileTimeOf(2027, 8, 1, 10)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeSystemTime fake;
        fake.summerStart = FileTimeOf(2027, 3, 28, 1);
        fake.summerEnd = FileTimeOf(2027, 10, 31, 1);
        fake.utc = c.Now;
        fake.id = c.Now >= fake.summerStart && c.Now < fake.summerEnd ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
        EXPECT_TRUE(SetSystemLocalTime(c.Chosen, fake));
        EXPECT_EQ((static_cast<std::int64_t>(fake.utc) - static_cast<std::int64_t>(c.Utc)) /
                      static_cast<std::int64_t>(kTicksPerSecond),
                  0)
            << "seconds off the time chosen";
    }
    FakeSystemTime refusing;
    refusing.accepts = false;
    EXPECT_FALSE(SetSystemLocalTime({2027, 7, 0, 1, 12, 0, 0, 0}, refusing));
}

TEST(FileTimeToDateTime, CountsFrom1601ToTheMillisecond) {
    EXPECT_EQ(FileTimeToDateTime(kFileTimeOf1970, 0), EncodeDate(1970, 1, 1));
    EXPECT_EQ(FileTimeToDateTime(kFileTimeOf1970 + 12345678, 0), At(1970, 1, 1, 0, 0, 1, 234))
        << "below a millisecond is cut";
    EXPECT_EQ(FileTimeToDateTime(kFileTimeOf1970, -1), At(1969, 12, 31, 23, 59, 0));
    EXPECT_EQ(FileTimeToDateTime(0, 0), EncodeDate(1601, 1, 1));
    EXPECT_EQ(FileTimeToDateTime(kSpringUtc, 120), At(2027, 3, 28, 2, 59, 50));
}

// The system's own calls: the reading agrees with the system's local time, and under a TZ chosen by the test
// run (TAVORIN_EXPECT_OFFSET, seconds) with that zone's offset.
TEST(WindowsClockOnTheSystem, AgreesWithTheSystemsLocalTimeAndZone) {
    InstallWindowsClock();
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    const TDateTime system = At(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    const TLocalReading reading = ReadLocalClock();
    ::GetSystemTime(&st);
    const TDateTime utc = At(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    ResetClockSource();
    EXPECT_NEAR((reading.Local - system) / kSecond, 0, 2);
    EXPECT_NEAR((reading.Local - utc) / kSecond, reading.OffsetSeconds, 2);
    if (const char* expected = std::getenv("TAVORIN_EXPECT_OFFSET")) {
        EXPECT_EQ(reading.OffsetSeconds, std::atoi(expected)) << "TZ=" << (std::getenv("TZ") ? std::getenv("TZ") : "");
    }
}

// The offset at other instants follows the zone's rules: the snooze's due time is counted through it.
TEST(WindowsClockOnTheSystem, ZoneOffsetAtAnInstantFollowsTheZonesRules) {
    InstallWindowsClock();
    const TLocalReading reading = ReadLocalClock();
    EXPECT_EQ(ZoneOffsetSecondsAt(reading.Local - reading.OffsetSeconds * kSecond), reading.OffsetSeconds);
    ResetClockSource();
    const char* zone = std::getenv("TZ");
    if (const char* expected = std::getenv("TAVORIN_EXPECT_OFFSET")) {
        EXPECT_EQ(ZoneOffsetSecondsAt(At(2027, 1, 15, 12, 0, 0, 0)), std::atoi(expected));
        EXPECT_EQ(ZoneOffsetSecondsAt(At(2027, 7, 15, 12, 0, 0, 0)), std::atoi(expected));
    } else if (zone && std::string(zone) == "Europe/Berlin") {
        EXPECT_EQ(ZoneOffsetSecondsAt(At(2027, 1, 15, 12, 0, 0, 0)), 3600);
        EXPECT_EQ(ZoneOffsetSecondsAt(At(2027, 3, 28, 0, 59, 0, 0)), 3600);
        EXPECT_EQ(ZoneOffsetSecondsAt(At(2027, 3, 28, 1, 1, 0, 0)), 7200) << "summer time from 01:00 UTC";
        EXPECT_EQ(ZoneOffsetSecondsAt(At(2027, 10, 31, 0, 59, 0, 0)), 7200);
        EXPECT_EQ(ZoneOffsetSecondsAt(At(2027, 10, 31, 1, 1, 0, 0)), 3600);
    }
}

}  // namespace
}  // namespace tavorin::win
