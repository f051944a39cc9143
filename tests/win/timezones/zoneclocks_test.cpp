// Other zones on Wine's registry zones: the stored values, the zones' rules read by key name, and their times from
// the system's conversion held against the portable rules across a whole year of each zone's own changes.
#include <windows.h>
#include <gtest/gtest.h>
#include <cmath>
#include "base/datetime.h"
#include "controls/datetimepicker.h"
#include "settings/userchoices.h"
#include "strings.h"
#include "timezones/systemzone.h"
#include "timezones/zoneclocks.h"

namespace tavorin {
namespace {

void ClearSlots() {
    for (const wchar_t* name : win::kOtherZoneValues)
        win::DeleteUserChoice(name);
}

class ZoneClocks : public ::testing::Test {
  protected:
    void SetUp() override { ClearSlots(); }
    void TearDown() override {
        ClearSlots();
        ZoneConversionCalls() = saved_;
    }
    TZoneConversionCalls saved_ = ZoneConversionCalls();
};

void WriteRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, win::kUserChoicesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(key);
}

TEST_F(ZoneClocks, StoredValuesRoundTripAndDamagedOnesAreEmptySlots) {
    EXPECT_TRUE(WriteOtherZoneChoice(0, TOtherZoneChoice{u"Tokyo Standard Time", u" Tokyo\t"}));
    EXPECT_EQ(win::ReadUserText(L"OtherZone1"), std::optional<std::wstring>(L"Tokyo Standard Time\tTokyo"));
    EXPECT_TRUE(WriteOtherZoneChoice(2, TOtherZoneChoice{u"India Standard Time", u""}));
    TOtherZoneChoices read = ReadOtherZoneChoices();
    EXPECT_EQ(read[0], (TOtherZoneChoice{u"Tokyo Standard Time", u"Tokyo"}));
    EXPECT_FALSE(read[1]);
    EXPECT_EQ(read[2], (TOtherZoneChoice{u"India Standard Time", u""}));
    // Removing a slot removes its value.
    EXPECT_TRUE(WriteOtherZoneChoice(2, std::nullopt));
    EXPECT_FALSE(win::ReadUserText(L"OtherZone3"));
    EXPECT_FALSE(WriteOtherZoneChoice(1, TOtherZoneChoice{u"Bad\\Key", u"x"})) << "a path is no key name";
    EXPECT_FALSE(WriteOtherZoneChoice(3, TOtherZoneChoice{u"Tokyo Standard Time", u"x"})) << "no fourth slot";

    // Damage: another type, no tab, a label beyond the bound, a value longer than any of ours.
    const DWORD number = 7;
    WriteRaw(L"OtherZone1", REG_DWORD, &number, sizeof number);
    win::WriteUserText(L"OtherZone2", L"Tokyo Standard Time");
    win::WriteUserText(L"OtherZone3", L"Tokyo Standard Time\t" + std::wstring(kMaxZoneLabel + 1, L'x'));
    read = ReadOtherZoneChoices();
    EXPECT_FALSE(read[0]);
    EXPECT_FALSE(read[1]);
    EXPECT_FALSE(read[2]);
    win::WriteUserText(L"OtherZone1", std::wstring(5000, L'k') + L"\tx");
    EXPECT_FALSE(ReadOtherZoneChoices()[0]);
    EXPECT_TRUE(LoadOtherZones().empty());
}

TEST_F(ZoneClocks, LoadingSkipsZonesTheRegistryLacksAndFillsDefaultLabels) {
    WriteOtherZoneChoice(0, TOtherZoneChoice{u"Nowhere Standard Time", u"Nowhere"});
    WriteOtherZoneChoice(1, TOtherZoneChoice{u"Tokyo Standard Time", u""});
    WriteOtherZoneChoice(2, TOtherZoneChoice{u"India Standard Time", u"Delhi"});
    const std::vector<TOtherZone> zones = LoadOtherZones();
    ASSERT_EQ(zones.size(), 2u);
    std::u16string display;
    ASSERT_TRUE(ReadZoneRules(L"Tokyo Standard Time", &display, true));
    EXPECT_EQ(zones[0].choice.label, DefaultZoneLabel(display, u"Tokyo Standard Time"));
    EXPECT_FALSE(zones[0].choice.label.empty());
    EXPECT_EQ(zones[0].rules.base.bias, -540);
    EXPECT_EQ(zones[1].choice.label, u"Delhi");
    EXPECT_EQ(zones[1].rules.base.bias, -330);
    EXPECT_FALSE(ReadZoneRules(L"..\\Time Zones\\Tokyo Standard Time", nullptr, true));
}

// A zone of our own under HKEY_CURRENT_USER, laid out as the system's zone list: its record and its years.
class OwnZoneKey : public ::testing::Test {
  protected:
    static constexpr wchar_t kZone[] = L"Tavorin Test Standard Time";
    void SetUp() override {
        base_ = std::wstring(TimeZonesKeyPath(true)) + L"\\" + kZone;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str()); }
    void Put(const std::wstring& sub, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        const std::wstring path = sub.empty() ? base_ : base_ + L"\\" + sub;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                    nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
        ::RegCloseKey(key);
    }
    void PutTzi(const std::wstring& sub, const wchar_t* name, int bias, bool dst, DWORD size = kTziSize) {
        TZoneInfo z;
        z.bias = bias;
        if (dst) {
            z.daylightDate = {0, 3, 0, 5, 2, 0, 0, 0};
            z.standardDate = {0, 10, 0, 5, 3, 0, 0, 0};
            z.daylightBias = -60;
        }
        const auto bytes = WriteTzi(z);
        Put(sub, name, REG_BINARY, bytes.data(), size);
    }
    void PutYear(const wchar_t* name, DWORD year) { Put(L"Dynamic DST", name, REG_DWORD, &year, sizeof year); }
    std::wstring base_;
};

TEST_F(OwnZoneKey, DynamicYearsAreReadAndDamageFallsBackToTheZonesRecord) {
    PutTzi(L"", L"TZI", -180, false);
    Put(L"", L"Display", REG_SZ, L"(UTC+03:00) Testville, Elsewhere", 66);
    PutYear(L"FirstEntry", 2009);
    PutYear(L"LastEntry", 2012);
    PutTzi(L"Dynamic DST", L"2009", -120, true);
    PutTzi(L"Dynamic DST", L"2010", -120, true, 40);  // damaged: left out
    PutTzi(L"Dynamic DST", L"2012", -180, false);
    std::u16string display;
    auto rules = ReadZoneRules(kZone, &display, true, HKEY_CURRENT_USER);
    ASSERT_TRUE(rules);
    EXPECT_EQ(display, u"(UTC+03:00) Testville, Elsewhere");
    EXPECT_EQ(DefaultZoneLabel(display, u"x"), u"Testville");
    EXPECT_EQ(rules->base.bias, -180);
    ASSERT_EQ(rules->years.size(), 2u);
    EXPECT_EQ(RulesForYear(*rules, 2010).bias, -120) << "a damaged year: the one before";
    EXPECT_EQ(RulesForYear(*rules, 2020).bias, -180);

    // A range that runs backwards or over centuries keeps the zone's own record only.
    PutYear(L"LastEntry", 2000);
    rules = ReadZoneRules(kZone, nullptr, true, HKEY_CURRENT_USER);
    ASSERT_TRUE(rules);
    EXPECT_TRUE(rules->years.empty());
    PutYear(L"LastEntry", 3000);
    EXPECT_TRUE(ReadZoneRules(kZone, nullptr, true, HKEY_CURRENT_USER)->years.empty());

    // A record of another size is no zone at all.
    PutTzi(L"", L"TZI", -180, false, 43);
    EXPECT_FALSE(ReadZoneRules(kZone, nullptr, true, HKEY_CURRENT_USER));
    EXPECT_FALSE(ReadZoneRules(L"", nullptr, true, HKEY_CURRENT_USER));
}

TDateTime At(int y, int mo, int d, int h, int mi) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, 0, 0);
}

TOtherZone Zone(const wchar_t* key) {
    TOtherZone zone;
    zone.choice = {win::ToU16(key), u""};
    auto rules = ReadZoneRules(key, nullptr, true);
    EXPECT_TRUE(rules) << win::WideToAnsi(key);
    if (rules)
        zone.rules = *rules;
    return zone;
}

std::string Text(TDateTime t) {
    const SYSTEMTIME st = win::ToSystemTime(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
    return buf;
}

TEST_F(ZoneClocks, KnownTimesAcrossTheZonesOwnChanges) {
    ASSERT_TRUE(ZoneConversionCalls().ToLocal) << "the system's conversion is there on NT";
    struct TCase {
        const wchar_t* key;
        TDateTime utc;
        const char* local;
    } cases[] = {
        {L"Tokyo Standard Time", At(2027, 1, 15, 13, 5), "2027-01-15 22:05"},
        {L"Eastern Standard Time", At(2027, 3, 20, 12, 0), "2027-03-20 08:00"},  // changed, Europe not yet
        {L"Eastern Standard Time", At(2027, 3, 10, 12, 0), "2027-03-10 07:00"},
        {L"W. Europe Standard Time", At(2027, 3, 20, 12, 0), "2027-03-20 13:00"},
        {L"AUS Eastern Standard Time", At(2027, 1, 15, 0, 0), "2027-01-15 11:00"},
        {L"AUS Eastern Standard Time", At(2027, 7, 15, 0, 0), "2027-07-15 10:00"},
        {L"India Standard Time", At(2027, 6, 1, 20, 0), "2027-06-02 01:30"},
        {L"New Zealand Standard Time", At(2027, 1, 15, 12, 0), "2027-01-16 01:00"},
        {L"Line Islands Standard Time", At(2027, 1, 15, 12, 0), "2027-01-16 02:00"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Text(OtherZoneLocalTime(Zone(c.key), c.utc)), c.local) << win::WideToAnsi(c.key);
}

// The portable rules are what the program falls back on (no conversion on the system, or one that refuses):
// hour by hour through 2027 they agree with the system's conversion for zones north and south, half-hour and
// across the date line.
TEST_F(ZoneClocks, ThePortableRulesAgreeWithTheSystemsConversionAllYear) {
    ASSERT_TRUE(ZoneConversionCalls().ToLocal);
    const wchar_t* keys[] = {L"W. Europe Standard Time", L"Eastern Standard Time", L"AUS Eastern Standard Time",
                             L"India Standard Time", L"New Zealand Standard Time", L"Line Islands Standard Time",
                             L"Pacific SA Standard Time", L"Iran Standard Time"};
    for (const wchar_t* key : keys) {
        const TOtherZone zone = Zone(key);
        int differences = 0;
        const auto compare = [&](TDateTime utc) {
            const TDateTime system = OtherZoneLocalTime(zone, utc);
            const TDateTime portable = ZoneLocalTime(zone.rules, utc);
            if (Text(system) != Text(portable) && ++differences <= 3)
                ADD_FAILURE() << win::WideToAnsi(key) << " at " << Text(utc) << ": system " << Text(system)
                              << ", portable " << Text(portable);
        };
        // Every six hours of the year (computed afresh, so no error adds up), and minute by minute through each
        // six hours in which the zone's offset changed.
        const TDateTime start = At(2026, 12, 31, 0, 0);
        const auto offset = [&](TDateTime utc) { return std::lround((ZoneLocalTime(zone.rules, utc) - utc) * 1440); };
        int changes = 0;
        for (int step = 0; step < 4 * 367; ++step) {
            const TDateTime from = start + step / 4.0;
            compare(from);
            if (offset(from) == offset(start + (step + 1) / 4.0))
                continue;
            ++changes;
            for (int minute = 1; minute < 360; ++minute)
                compare(from + minute / 1440.0);
        }
        const bool hasDaylightSaving = zone.rules.base.daylightDate.month != 0;
        EXPECT_EQ(changes, hasDaylightSaving ? 2 : 0) << win::WideToAnsi(key);
        EXPECT_EQ(differences, 0) << win::WideToAnsi(key);
    }
    // Without the system's calls the same times come from the portable rules.
    ZoneConversionCalls() = {};
    EXPECT_EQ(Text(OtherZoneLocalTime(Zone(L"Eastern Standard Time"), At(2027, 3, 20, 12, 0))), "2027-03-20 08:00");
}

TEST_F(ZoneClocks, TimesCarryTheDayAgainstTheLocalReading) {
    const std::vector<TOtherZone> zones = {Zone(L"Tokyo Standard Time"), Zone(L"Hawaiian Standard Time")};
    // Local 13:05 in Berlin's winter (offset +1 h): Tokyo 21:05 the same day, Honolulu 02:05 the same day.
    std::vector<TZoneTime> times = OtherZoneTimes(zones, {At(2027, 1, 15, 13, 5), 3600});
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(Text(times[0].zoneLocal), "2027-01-15 21:05");
    EXPECT_EQ(times[0].dayDifference, 0);
    EXPECT_EQ(times[1].dayDifference, 0);
    // Local 23:30: Tokyo is past midnight; local 00:30: Honolulu is still on the day before.
    times = OtherZoneTimes(zones, {At(2027, 1, 15, 23, 30), 3600});
    EXPECT_EQ(times[0].dayDifference, 1);
    times = OtherZoneTimes(zones, {At(2027, 1, 16, 0, 30), 3600});
    EXPECT_EQ(times[1].dayDifference, -1);
}

}  // namespace
}  // namespace tavorin
