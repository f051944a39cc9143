// Other zones on Wine's registry zones: the stored values, the zones' rules read by key name, and their times from
// the system's conversion held against the portable rules across a whole year of each zone's own changes.
#include <windows.h>
#include <gtest/gtest.h>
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
        // Whole hours and halves from the start of the year (computed afresh, so no error adds up).
        for (int step = 0; step < 2 * 24 * 366; ++step) {
            const TDateTime utc = At(2026, 12, 31, 0, 0) + step / 48.0;
            const TDateTime system = OtherZoneLocalTime(zone, utc);
            const TDateTime portable = ZoneLocalTime(zone.rules, utc);
            if (Text(system) != Text(portable) && ++differences <= 3)
                ADD_FAILURE() << win::WideToAnsi(key) << " at " << Text(utc) << ": system " << Text(system)
                              << ", portable " << Text(portable);
        }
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
