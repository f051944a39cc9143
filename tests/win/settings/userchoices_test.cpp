// The choices kept under HKEY_CURRENT_USER: defaults, round trips, and values that are not what the controls offer.
#include "settings/userchoices.h"
#include <windows.h>
#include <gtest/gtest.h>

namespace tavorin::win {
namespace {

// Exercises the stored user choices against the real registry, under the current user's
// kUserChoicesKey. The tests write values through WriteUserChoice and WriteUserInstant, or through
// raw registry calls where a wrong type or an extreme count is needed, then read them back singly
// or gathered by TUserChoices::Load. The key is the state the tests share, so it is deleted before
// and after each one; a test therefore starts with no key, and its first write has to create it.
class UserChoices : public ::testing::Test {
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kUserChoicesKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kUserChoicesKey); }
};

TEST_F(UserChoices, AMissingKeyGivesTheDefaults) {
    const TUserChoices c = TUserChoices::Load();
    EXPECT_TRUE(c.ScaleWithDisplay);
    EXPECT_EQ(c.SnoozeMinutes, 10);
    EXPECT_FALSE(c.ClickThrough);
    EXPECT_EQ(c.OpacityPercent, 100);
    EXPECT_TRUE(c.ShowMissedReminders);
    EXPECT_FALSE(c.HourlyChime);
    EXPECT_EQ(c.ChimeQuietFrom, 22);
    EXPECT_EQ(c.ChimeQuietTo, 7);
    EXPECT_TRUE(c.WarnBeforeShutDown);
    // Load hides whether a value was stored, since it fills in defaults; the single reads must
    // report absence as an empty optional.
    EXPECT_FALSE(ReadUserChoice(kSnoozeMinutesValue).has_value());
    EXPECT_FALSE(ReadUserInstant(kRemindersCheckedValue).has_value());
}

// Each number written differs from its default, so a value that was not stored or not loaded shows
// up as the default and fails.
TEST_F(UserChoices, WrittenValuesReadBack) {
    ASSERT_TRUE(WriteUserChoice(kScaleWithDisplayValue, 0));
    ASSERT_TRUE(WriteUserChoice(kSnoozeMinutesValue, 30));
    ASSERT_TRUE(WriteUserChoice(kClickThroughValue, 1));
    ASSERT_TRUE(WriteUserChoice(kOpacityPercentValue, 40));
    ASSERT_TRUE(WriteUserChoice(kShowMissedRemindersValue, 0));
    ASSERT_TRUE(WriteUserChoice(kHourlyChimeValue, 1));
    // 0 and 23 are the first and last hours of a day; a stored 0 has to count as a choice, not as
    // a missing value that falls back to 22.
    ASSERT_TRUE(WriteUserChoice(kChimeQuietFromValue, 0));
    ASSERT_TRUE(WriteUserChoice(kChimeQuietToValue, 23));
    ASSERT_TRUE(WriteUserChoice(kWarnBeforeShutDownValue, 0));
    const TUserChoices c = TUserChoices::Load();
    EXPECT_TRUE(c.HourlyChime);
    EXPECT_EQ(c.ChimeQuietFrom, 0);
    EXPECT_EQ(c.ChimeQuietTo, 23);
    EXPECT_FALSE(c.ShowMissedReminders);
    EXPECT_FALSE(c.WarnBeforeShutDown);
    EXPECT_FALSE(c.ScaleWithDisplay);
    EXPECT_EQ(c.SnoozeMinutes, 30);
    EXPECT_TRUE(c.ClickThrough);
    EXPECT_EQ(c.OpacityPercent, 40);
}

TEST_F(UserChoices, ValuesTheControlsDoNotOfferReadAsTheDefault) {
    struct Case { const wchar_t* name; DWORD value; };
    for (const Case& k : {Case{kSnoozeMinutesValue, 7}, Case{kSnoozeMinutesValue, 0xFFFFFFFF},
                          Case{kOpacityPercentValue, 0}, Case{kOpacityPercentValue, 101},
                          Case{kChimeQuietFromValue, 24}, Case{kChimeQuietToValue, 0xFFFFFFFF}}) {
        ASSERT_TRUE(WriteUserChoice(k.name, k.value));
    }
    const TUserChoices c = TUserChoices::Load();
    EXPECT_EQ(c.SnoozeMinutes, 10);
    EXPECT_EQ(c.OpacityPercent, 100);
    // 24 is one past the last hour, 23, so it falls back to 22.
    EXPECT_EQ(c.ChimeQuietFrom, 22);
    EXPECT_EQ(c.ChimeQuietTo, 7);
}

TEST_F(UserChoices, AValueOfAnotherTypeReadsAsMissing) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    // With its terminating null this text takes 4 bytes, just like a DWORD, so the size alone
    // cannot give it away: the type has to be checked.
    const wchar_t text[] = L"0";
    ::RegSetValueExW(key, kScaleWithDisplayValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    ::RegCloseKey(key);
    EXPECT_FALSE(ReadUserChoice(kScaleWithDisplayValue).has_value());
    EXPECT_TRUE(TUserChoices::Load().ScaleWithDisplay);
}

// The reminder mark: an instant of UTC as a FILETIME count, exact to its 100-nanosecond steps.
TEST_F(UserChoices, AnInstantReadsBackAsTheFileTimeOfItsMoment) {
    const TDateTime utc = 47000.5 + 1234.0 / 86400000;  // 2028-09-04 12:00:01.234
    ASSERT_TRUE(WriteUserInstant(kRemindersCheckedValue, utc));
    const auto read = ReadUserInstant(kRemindersCheckedValue);
    ASSERT_TRUE(read.has_value());
    // One microsecond, in days. A double near 47000 has steps of about 0.63 microseconds, so an
    // exact match cannot be asked for.
    EXPECT_NEAR(*read, utc, 1e-6 / 86400);
    // The third field, the day of the week, is ignored by SystemTimeToFileTime and may stay 0.
    SYSTEMTIME st{2028, 9, 0, 4, 12, 0, 1, 234};
    FILETIME ft{};
    ASSERT_TRUE(::SystemTimeToFileTime(&st, &ft));
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    // Should the query fail, stored and type both stay 0 and the checks below fail.
    ULONGLONG stored = 0;
    DWORD type = 0, size = sizeof(stored);
    ::RegQueryValueExW(key, kRemindersCheckedValue, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size);
    ::RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_QWORD));
    const ULONGLONG expected = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // The larger minus the smaller, as an unsigned difference would wrap around. 10 steps of 100
    // ns are one microsecond.
    EXPECT_LE(expected > stored ? expected - stored : stored - expected, 10u) << "not the FILETIME of the moment";

    // A DWORD in its place, or a count past the last valid date, is no mark.
    ASSERT_TRUE(WriteUserChoice(kRemindersCheckedValue, 5));
    EXPECT_FALSE(ReadUserInstant(kRemindersCheckedValue).has_value());
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // Stored with the right type and size, so only a check of the count's range can refuse it.
    const ULONGLONG beyond = 0xFFFFFFFFFFFFFFFFull;
    ::RegSetValueExW(key, kRemindersCheckedValue, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&beyond), sizeof(beyond));
    ::RegCloseKey(key);
    EXPECT_FALSE(ReadUserInstant(kRemindersCheckedValue).has_value());
}

}  // namespace
}  // namespace tavorin::win
