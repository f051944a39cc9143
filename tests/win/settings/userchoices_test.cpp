// The choices kept under HKEY_CURRENT_USER: defaults, round trips, and values that are not what the controls offer.
#include "settings/userchoices.h"
#include <windows.h>
#include <gtest/gtest.h>

namespace tavorin::win {
namespace {

class UserChoices : public ::testing::Test {
protected:
    // Works on the real key of the account that runs the tests and deletes it with everything
    // beneath, so choices saved there are lost. Clearing it beforehand too keeps an aborted run
    // from leaving values for the next.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kUserChoicesKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kUserChoicesKey); }
};

TEST_F(UserChoices, AMissingKeyGivesTheDefaults) {
    const TUserChoices c = TUserChoices::Load();
    EXPECT_TRUE(c.ScaleWithDisplay);
    EXPECT_EQ(c.SnoozeMinutes, 10);
    EXPECT_FALSE(c.ClickThrough);
    EXPECT_EQ(c.OpacityPercent, 100);
    // The single read reports a missing value as empty; the defaults come in only with Load.
    EXPECT_FALSE(ReadUserChoice(kSnoozeMinutesValue).has_value());
}

TEST_F(UserChoices, WrittenValuesReadBack) {
    // All four values differ from their defaults, so a Load that fell back to a default would fail
    // the checks below.
    ASSERT_TRUE(WriteUserChoice(kScaleWithDisplayValue, 0));
    ASSERT_TRUE(WriteUserChoice(kSnoozeMinutesValue, 30));
    ASSERT_TRUE(WriteUserChoice(kClickThroughValue, 1));
    ASSERT_TRUE(WriteUserChoice(kOpacityPercentValue, 40));
    const TUserChoices c = TUserChoices::Load();
    EXPECT_FALSE(c.ScaleWithDisplay);
    EXPECT_EQ(c.SnoozeMinutes, 30);
    EXPECT_TRUE(c.ClickThrough);
    EXPECT_EQ(c.OpacityPercent, 40);
}

TEST_F(UserChoices, ValuesTheControlsDoNotOfferReadAsTheDefault) {
    struct Case { const wchar_t* name; DWORD value; };
    for (const Case& k : {Case{kSnoozeMinutesValue, 7}, Case{kSnoozeMinutesValue, 0xFFFFFFFF},
                          Case{kOpacityPercentValue, 0}, Case{kOpacityPercentValue, 101}}) {
        ASSERT_TRUE(WriteUserChoice(k.name, k.value));
    }
    const TUserChoices c = TUserChoices::Load();
    EXPECT_EQ(c.SnoozeMinutes, 10);
    EXPECT_EQ(c.OpacityPercent, 100);
}

TEST_F(UserChoices, AValueOfAnotherTypeReadsAsMissing) {
    HKEY key = nullptr;
    // The key is created here by hand because SetUp has deleted it and WriteUserChoice takes only
    // numbers.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kUserChoicesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    // Read as a number this text would switch scaling off, while the default is on, so the result
    // below shows which was used. Its size includes the closing null, as REG_SZ data should.
    const wchar_t text[] = L"0";
    ::RegSetValueExW(key, kScaleWithDisplayValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    ::RegCloseKey(key);
    EXPECT_FALSE(ReadUserChoice(kScaleWithDisplayValue).has_value());
    EXPECT_TRUE(TUserChoices::Load().ScaleWithDisplay);
}

}  // namespace
}  // namespace tavorin::win
