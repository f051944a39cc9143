// The zone list's rules on small fixtures shaped like the registry's zones.
#include "timezones/zoneinfo.h"

#include <gtest/gtest.h>

namespace tavorin {
namespace {

TZoneSystemTime Change(std::uint16_t month, std::uint16_t day, std::uint16_t hour) {
    TZoneSystemTime t;
    t.month = month;
    t.day = day;  // the n-th occurrence of the day of week
    t.hour = hour;
    return t;
}

// A zone as the registry lists it: with change dates when dst is true.
TZoneEntry Zone(const char16_t* display, const char16_t* std, int bias, int daylightBias = -60, bool dst = false) {
    TZoneEntry e;
    e.display = display;
    e.standardName = std;
    e.daylightName = std;
    SetZoneName(e.info.standardName, std);
    SetZoneName(e.info.daylightName, std);
    e.info.bias = bias;
    e.info.daylightBias = daylightBias;
    if (dst) {
        e.info.standardDate = Change(10, 5, 3);
        e.info.daylightDate = Change(3, 5, 2);
    }
    NormalizeZone(e.info);
    return e;
}

std::vector<std::u16string> Displays(const std::vector<TZoneEntry>& zones) {
    std::vector<std::u16string> out;
    for (const auto& z : zones)
        out.push_back(z.display);
    return out;
}

TEST(ZoneTzi, ReadsTheDocumentedLayout) {
    // W. Europe Standard Time: bias -60, standard 0, daylight -60, last Sunday of October 3:00 / March 2:00.
    const std::array<std::uint8_t, kTziSize> tzi = {
        0xC4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xC4, 0xFF, 0xFF, 0xFF,               // biases
        0,    0,    10,   0,    0, 0, 5, 0, 3,    0,    0,    0,    0, 0, 0, 0,   // standard date
        0,    0,    3,    0,    0, 0, 5, 0, 2,    0,    0,    0,    0, 0, 0, 0};  // daylight date
    TZoneInfo info;
    SetZoneName(info.standardName, u"kept");
    ReadTzi(tzi, info);
    EXPECT_EQ(info.bias, -60);
    EXPECT_EQ(info.standardBias, 0);
    EXPECT_EQ(info.daylightBias, -60);
    EXPECT_EQ(info.standardDate, Change(10, 5, 3));
    EXPECT_EQ(info.daylightDate, Change(3, 5, 2));
    EXPECT_EQ(ZoneName(info.standardName), u"kept");
    EXPECT_EQ(WriteTzi(info), tzi);
}

TEST(ZoneTzi, DamagedValuesReadOnlyTheBytesPresent) {
    TZoneInfo full;
    full.bias = 300;
    full.standardBias = 7;
    full.daylightBias = -60;
    full.standardDate = Change(11, 1, 2);
    full.daylightDate = Change(3, 2, 2);
    const auto bytes = WriteTzi(full);

    TZoneInfo shortInfo;
    ReadTzi(std::span(bytes).first(4), shortInfo);
    EXPECT_EQ(shortInfo.bias, 300);
    EXPECT_EQ(shortInfo.standardBias, 0);
    EXPECT_EQ(shortInfo.daylightDate, TZoneSystemTime{});

    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.resize(200, 0xFF);
    TZoneInfo longInfo;
    ReadTzi(longer, longInfo);
    EXPECT_EQ(longInfo, full);

    TZoneInfo empty;
    empty.bias = 99;
    ReadTzi({}, empty);
    EXPECT_EQ(empty.bias, 0);
}

TEST(ZoneName, KeepsAtMost31UnitsAndATerminator) {
    std::array<char16_t, TZoneInfo::kNameUnits> field;
    field.fill(u'x');
    const std::u16string longName(40, u'a');
    SetZoneName(field, longName);
    EXPECT_EQ(ZoneName(field), std::u16string(31, u'a'));
    EXPECT_EQ(field[31], u'\0');
    SetZoneName(field, u"UTC");
    EXPECT_EQ(ZoneName(field), u"UTC");
    EXPECT_EQ(field[4], u'\0');  // the rest is cleared, so whole-field comparisons work
}

TEST(ZoneNormalize, DropsTheBiasOfAPeriodWithoutChangeDate) {
    struct Case {
        std::uint16_t standardMonth, daylightMonth;
        int wantStandard, wantDaylight;
    } cases[] = {{0, 0, 0, 0}, {10, 3, 5, -60}, {10, 0, 5, 0}, {0, 3, 0, -60}};
    for (const auto& c : cases) {
        TZoneInfo info;
        info.standardBias = 5;
        info.daylightBias = -60;
        info.standardDate.month = c.standardMonth;
        info.daylightDate.month = c.daylightMonth;
        NormalizeZone(info);
        EXPECT_EQ(info.standardBias, c.wantStandard) << c.standardMonth << "/" << c.daylightMonth;
        EXPECT_EQ(info.daylightBias, c.wantDaylight) << c.standardMonth << "/" << c.daylightMonth;
    }
}

TEST(ZoneSort, RunsWestToEastAndKeepsRegistryOrderForEqualBiases) {
    // In the registry's (alphabetical) order.
    std::vector<TZoneEntry> zones = {
        Zone(u"Berlin", u"W. Europe", -60, -60, true),
        Zone(u"Dateline", u"Dateline", 720),
        Zone(u"Greenwich", u"Greenwich", 0),
        Zone(u"GMT London", u"GMT", 0, -60, true),
        Zone(u"Kiribati", u"Line Islands", -840),
        Zone(u"Amsterdam", u"Romance", -60, -60, true),
        Zone(u"Lagos", u"W. Central Africa", -60),
        Zone(u"Tokyo", u"Tokyo", -540),
        Zone(u"UTC", u"UTC", 0),
        Zone(u"Eastern", u"Eastern", 300, -60, true),
    };
    // Odd standard biases as some older zones carry them: greater standard bias first.
    TZoneEntry odd = Zone(u"Odd", u"Odd", 300, -60, true);
    odd.info.standardBias = 10;
    zones.push_back(odd);

    SortZones(zones);
    // Among equal biases a zone without daylight saving (daylight bias 0) comes before one with -60.
    const std::vector<std::u16string> want = {u"Dateline",  u"Odd",        u"Eastern", u"Greenwich",
                                              u"UTC",       u"GMT London", u"Lagos",   u"Berlin",
                                              u"Amsterdam", u"Tokyo",      u"Kiribati"};
    EXPECT_EQ(Displays(zones), want);
    for (std::size_t i = 1; i < zones.size(); ++i)
        EXPECT_FALSE(ZoneBefore(zones[i].info, zones[i - 1].info)) << i;
}

TEST(ZoneSort, EmptyAndSingleLists) {
    std::vector<TZoneEntry> none;
    SortZones(none);
    EXPECT_TRUE(none.empty());
    std::vector<TZoneEntry> one = {Zone(u"A", u"A", 0)};
    SortZones(one);
    EXPECT_EQ(one[0].display, u"A");
}

class ZoneFind : public ::testing::Test {
  protected:
    std::vector<TZoneEntry> zones = {
        Zone(u"Eastern", u"Eastern Standard Time", 300, -60, true),
        Zone(u"Bogota", u"SA Pacific Standard Time", 300),
        Zone(u"Berlin", u"W. Europe Standard Time", -60, -60, true),
        Zone(u"Paris", u"Romance Standard Time", -60, -60, true),
        Zone(u"Lagos", u"W. Central Africa Standard Time", -60),
    };
    TZoneInfo Current(const char16_t* std, int bias, int daylightBias, bool dst) {
        TZoneEntry e = Zone(u"", std, bias, daylightBias, dst);
        return e.info;
    }
};

TEST_F(ZoneFind, PrefersTheStandardNameAmongEqualBiases) {
    EXPECT_EQ(FindZone(zones, Current(u"Romance Standard Time", -60, -60, true)), 3);
    EXPECT_EQ(FindZone(zones, Current(u"W. Europe Standard Time", -60, -60, true)), 2);
}

TEST_F(ZoneFind, AnUnknownStandardNameIsFoundByItsBiases) {
    // Wine and localised systems report names the registry does not list: the first zone with the biases wins.
    EXPECT_EQ(FindZone(zones, Current(u"CET", -60, -60, true)), 2);
    EXPECT_EQ(FindZone(zones, Current(u"COT", 300, 0, false)), 1);
}

TEST_F(ZoneFind, AZoneWithoutDaylightSavingMatchesDespiteItsRegistryDaylightBias) {
    // The registry's Lagos carries daylight bias -60 but no change dates; the system reports 0 for it.
    TZoneEntry raw;
    raw.display = u"Lagos";
    SetZoneName(raw.info.standardName, u"W. Central Africa Standard Time");
    raw.info.bias = -60;
    raw.info.daylightBias = -60;
    std::vector<TZoneEntry> list = {zones[2], raw};
    NormalizeZone(list[1].info);
    TZoneInfo current;
    SetZoneName(current.standardName, u"W. Central Africa Standard Time");
    current.bias = -60;
    current.daylightBias = -60;  // normalised by the search itself
    EXPECT_EQ(FindZone(list, current), 1);
}

TEST_F(ZoneFind, TheLastPassIgnoresTheDaylightBias) {
    // A zone whose daylight saving differs from every entry by its bias only.
    EXPECT_EQ(FindZone(zones, Current(u"Other", -60, -30, true)), 2);
}

TEST_F(ZoneFind, NoMatchGivesMinusOne) {
    EXPECT_EQ(FindZone(zones, Current(u"Tokyo Standard Time", -540, 0, false)), -1);
    EXPECT_EQ(FindZone({}, Current(u"UTC", 0, 0, false)), -1);
}

}  // namespace
}  // namespace tavorin
