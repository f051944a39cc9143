// Texts of the kit: numbers, caption lines, shortcuts, accelerators, theme colours.
#include <gtest/gtest.h>

#include "controls/colors.h"
#include "controls/numbertext.h"
#include "controls/shortcut.h"
#include "base/text.h"
#include "controls/textlines.h"

namespace tavorin {
namespace {

// Pins the text and colour helpers of the controls: parsing and formatting of 64-bit numbers,
// joining and splitting of lines, shortcut and hint texts, accelerator lookup and themed font
// colours. They are free functions called with literal inputs, so the tests share no state and can
// run in any order. Parsing accepts outer blanks and a sign but no group separators, which means
// that grouped output such as 1,234 cannot be read back by ParseInt64.
TEST(NumberText, ParsesOnlyWholeSigned64BitDecimals) {
    struct Case {
        std::u16string text;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {u"0", 0},
        {u"12", 12},
        {u" -42 ", -42},
        {u"+7", 7},
        {u"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {u"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {u"9223372036854775808", std::nullopt},
        {u"-9223372036854775809", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"12a", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"1 2", std::nullopt},
        {u"1,234", std::nullopt},
        {u"0x10", std::nullopt},
    };
    // The message narrows the UTF-16 units to char one by one, which stays readable because the
    // cases are plain ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt64(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(NumberText, FormatsPlainAndGrouped) {
    EXPECT_EQ(FormatInt64(0), u"0");
    EXPECT_EQ(FormatInt64(-1234567), u"-1234567");
    // The smallest int64 has no positive counterpart in the same type, so the digits cannot come
    // from simply negating the value.
    EXPECT_EQ(FormatInt64(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
    EXPECT_EQ(FormatThousands(1234567, u","), u"1,234,567");
    EXPECT_EQ(FormatThousands(123, u","), u"123");
    // Groups of three are counted from the right over the digits alone, so the sign never gets a
    // separator: -1000 has four digits and one break.
    EXPECT_EQ(FormatThousands(-1000, u"\u00a0"), u"-1\u00a0000");
    EXPECT_EQ(FormatThousands(std::numeric_limits<std::int64_t>::min(), u"."), u"-9.223.372.036.854.775.808");
    EXPECT_EQ(FormatThousands(100000, u""), u"100000");
}

TEST(CaptionLines, LinesJoinWithoutAFinalBreakAndSplitBack) {
    // The CR LF pair goes between lines and not after the last one, so two lines give one break.
    EXPECT_EQ(JoinLines({u"a", u"b"}), u"a\r\nb");
    EXPECT_EQ(JoinLines({}), u"");
    EXPECT_EQ(JoinLines({u""}), u"");
    EXPECT_EQ(SplitLines(JoinLines({u"a", u"", u"b"})), (std::vector<std::u16string>{u"a", u"", u"b"}));
}

TEST(ShortCuts, TextsOfKeysAndModifiers) {
    EXPECT_EQ(ShortCutToText(ShortCut('S', scCtrl)), u"Ctrl+S");
    // The modifiers appear as Shift, Ctrl, Alt whatever the order in which the flags are combined.
    EXPECT_EQ(ShortCutToText(ShortCut('S', scCtrl | scShift | scAlt)), u"Shift+Ctrl+Alt+S");
    EXPECT_EQ(ShortCutToText(ShortCut(0x2E, 0)), u"Del");
    // Key codes are Windows virtual keys: F1 is 0x70, so 0x7B is 11 further on and reads F12.
    EXPECT_EQ(ShortCutToText(ShortCut(0x7B, scAlt)), u"Alt+F12");
    EXPECT_EQ(ShortCutToText(ShortCut(0x70, 0)), u"F1");
    EXPECT_EQ(ShortCutToText(scNone), u"");
    EXPECT_EQ(HintWithShortCut(u"Save the style", u"Ctrl+S"), u"Save the style (Ctrl+S)");
    EXPECT_EQ(HintWithShortCut(u"Save the style", u""), u"Save the style");
}

// A doubled ampersand stands for a literal one and is skipped as a pair. In "Save && &Quit" the
// third ampersand is therefore the marker, and the letter keeps its case.
TEST(ShortCuts, AcceleratorIsTheLetterAfterASingleAmpersand) {
    EXPECT_EQ(AcceleratorChar(u"&Yes"), u'Y');
    EXPECT_EQ(AcceleratorChar(u"N&o to All"), u'o');
    EXPECT_EQ(AcceleratorChar(u"Save && &Quit"), u'Q');
    EXPECT_EQ(AcceleratorChar(u"Fish && Chips"), std::nullopt);
    EXPECT_EQ(AcceleratorChar(u"OK"), std::nullopt);
    EXPECT_EQ(AcceleratorChar(u"Trailing&"), std::nullopt);
}

// Known background colours bring their matching text colour. Others, here clInfoBk and a plain RGB
// value, keep the font colour passed in.
TEST(ThemeColors, FontColourFollowsTheControlsColour) {
    struct Case {
        TColor control, expected;
    } cases[] = {
        {clActiveCaption, clCaptionText},
        {clInactiveCaption, clInactiveCaptionText},
        {clMenu, clMenuText},
        {clWindow, clWindowText},
        {clHighlight, clHighlightText},
        {clBtnFace, clBtnText},
        {clInfoBk, clNavy},
        {RGBColor(1, 2, 3), clNavy},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThemedFontColor(c.control, clNavy), c.expected) << std::hex << c.control;
    // Channels are averaged separately and halves are dropped: (0 + 255) / 2 = 127 and (100 + 51)
    // / 2 = 75.
    EXPECT_EQ(AverageColor(RGBColor(0, 255, 100), RGBColor(255, 255, 51)), RGBColor(127, 255, 75));
}

}  // namespace
}  // namespace tavorin
