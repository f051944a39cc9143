// Script file splitting, demo script headers, the saver's timing rules, the camera swing, dirty rectangles and
// the text measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "screensaver/demoscript.h"

namespace tavorin {
namespace {

// One input file and the scripts expected from it. A script comes back with each of its lines
// closed by \r, whichever of \r\n, \n or \r the file used and even when its last line was left
// open.
struct SplitCase {
    // Becomes the suffix of the generated test's name, so googletest needs it unique in the list
    // and made of letters, digits and underscores.
    const char* name;
    std::u16string file;
    std::vector<std::u16string> scripts;
};

class SplitScrTextsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScrTextsTest, GivesTheScripts) {
    EXPECT_EQ(SplitScrTexts(GetParam().file), GetParam().scripts);
}

// The rows pin an order of steps: a line is cut at its first //, then loses trailing blanks and
// tabs, and only then is compared with ;;. So ";;  // next" separates, while ";; next" stays as
// text. Blank lines at a script's end go, those between text lines stay, and a file that leaves
// nothing gives the built-in script.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SplitScrTextsTest,
    ::testing::Values(SplitCase{"CommentAndSeparator", u"A // a comment\r\n;;\r\nB", {u"A\r", u"B\r"}},
                      SplitCase{"LeadingSeparatorGivesAnEmptyFirstScript", u";;\nA\n", {u"", u"A\r"}},
                      SplitCase{"TwoSeparatorsKeepTheEmptyScriptBetween", u"A\n;;\n;;\nB", {u"A\r", u"", u"B\r"}},
                      SplitCase{"TrailingSeparatorAddsNoEmptyLastScript", u"A\n;;\n", {u"A\r"}},
                      SplitCase{"CommentOnlyAndBlankTailsAreDropped", u"A\r\n\r\n// tail\r\n \t \r\n\t\r\n", {u"A\r"}},
                      SplitCase{"EmptyLinesInsideStay", u"A\n\nB", {u"A\r\rB\r"}},
                      SplitCase{"MixedTrailingBlanksAndTabsGo", u"A \t \t\rB\t ", {u"A\rB\r"}},
                      SplitCase{"SeparatorWithATrailingCommentStillSeparates", u"A\n;; next\n", {u"A\r;; next\r"}},
                      SplitCase{"SeparatorFollowedByCommentAndBlanks", u"A\n;;  // next\nB", {u"A\r", u"B\r"}},
                      SplitCase{"OnlyCommentsGiveTheBuiltInScript", u"// nothing\r\n  // here\r\n", {BuiltInScript()}},
                      SplitCase{"EmptyFileGivesTheBuiltInScript", u"", {BuiltInScript()}},
                      SplitCase{"CommentStartsAtTheFirstDoubleSlash", u"http://x // y", {u"http:\r"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lengths are passed explicitly because the UTF-16 bytes hold NULs, at which a string built
// from a bare literal would stop: 2 bytes of mark plus 6 characters of 2 bytes make 14. The mark
// is a literal of its own because a hex escape takes every hex digit after it, so an A directly
// behind \xFE would be read as part of the number.
TEST(ScrTextFile, EncodingsDecodeToTheSameScripts) {
    // "A;;B" in the three marked encodings and unmarked bytes; a NUL ends the text.
    const std::string utf16le(
        "\xFF\xFE"
        "A\0\n\0;\0;\0\n\0B\0",
        14);
    const std::string utf16be(
        "\xFE\xFF"
        "\0A\0\n\0;\0;\0\n\0B",
        14);
    const std::string utf8 =
        "\xEF\xBB\xBF"
        "A\n;;\nB";
    // 8 bytes, the C after the NUL included; the expected scripts end with B, so nothing behind
    // the NUL may come through.
    const std::string ansi("A\n;;\nB\0C", 8);
    for (const std::string& bytes : {utf16le, utf16be, utf8, ansi})
        EXPECT_EQ(SplitScrTexts(DecodeText(bytes)), (std::vector<std::u16string>{u"A\r", u"B\r"}));
}

TEST(BuiltInScript, RotatesTheBannerInTheScriptFace) {
    const TDemoScript s = ParseDemoScript(BuiltInScript());
    EXPECT_FALSE(s.Scroll);
    EXPECT_EQ(s.FontName, u"Zorvo_Script");
    EXPECT_EQ(s.Charset, 0);
    EXPECT_FALSE(s.Bold || s.Italic || s.Underline);
    const auto lines = SplitLines(s.Text);
    // The closing \r ends the second line and doesn't open a third, empty one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::u16string(22, u' ') + u"Quillabee - OpenGL Demo");
    EXPECT_FALSE(lines[1].empty());
    EXPECT_EQ(s.Text.back(), u'\r');
}

// A script has four header lines, each closed by \r: the scroll keyword, the font name, the
// charset and the style letters. What follows is the text.
struct HeaderCase {
    const char* name;
    std::u16string script;
    bool scroll;
    std::u16string font;
    int charset;
    bool bold, italic, underline;
    std::u16string text;
};

class DemoScriptHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DemoScriptHeaderTest, ReadsTheHeader) {
    const HeaderCase& c = GetParam();
    const TDemoScript s = ParseDemoScript(c.script);
    EXPECT_EQ(s.Scroll, c.scroll);
    EXPECT_EQ(s.FontName, c.font);
    EXPECT_EQ(s.Charset, c.charset);
    EXPECT_EQ(s.Bold, c.bold);
    EXPECT_EQ(s.Italic, c.italic);
    EXPECT_EQ(s.Underline, c.underline);
    EXPECT_EQ(s.Text, c.text);
}

// An unusable charset, whether letters, empty or 300, reads as 1, while 0 and 238 are kept. The
// keyword ignores case but the style letters don't. Line feeds go before the keyword is compared,
// so "Scroll\nText" scrolls. A header line without its \r isn't consumed: "ScrollText" alone
// doesn't scroll and ends up as the text.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    DemoScriptHeaderTest,
    ::testing::Values(
        HeaderCase{"ScrollKeywordInLowerCase", u"scrolltext\rArial\r0\rB\rHi\r", true, u"Arial", 0, true, false, false,
                   u"Hi\r"},
        HeaderCase{"OtherWordRotates", u"RotateText\rArial\r238\rBIU\rHi\r", false, u"Arial", 238, true, true, true,
                   u"Hi\r"},
        HeaderCase{"StyleLettersInLowerCaseAreRegular", u"ScrollText\rArial\r0\rbiu\rHi\r", true, u"Arial", 0, false,
                   false, false, u"Hi\r"},
        HeaderCase{"LettersAsCharsetGiveOne", u"x\rArial\rabc\r\rHi\r", false, u"Arial", 1, false, false, false,
                   u"Hi\r"},
        HeaderCase{"OutOfRangeCharsetGivesOne", u"x\rArial\r300\r\r", false, u"Arial", 1, false, false, false, u""},
        HeaderCase{"LineFeedsAreDroppedEverywhere", u"Scroll\nText\r\nArial\r\n2\r\nI\r\nA\r\nB\r\n", true, u"Arial", 2,
                   false, true, false, u"A\rB\r"},
        HeaderCase{"MissingLinesReadAsEmpty", u"ScrollText\rArial\r", true, u"Arial", 1, false, false, false, u""},
        HeaderCase{"EmptyScriptRotatesNothing", u"", false, u"", 1, false, false, false, u""},
        HeaderCase{"OpenLastLineReadsEmptyAndStaysAsText", u"ScrollText", false, u"", 1, false, false, false,
                   u"ScrollText"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaverInputRule, InputFromHalfASecondAfterTheStartEnds) {
    std::int64_t start = 10000;
    EXPECT_FALSE(RecordedInputEndsSaver(start, 10000));
    EXPECT_FALSE(RecordedInputEndsSaver(start, 10499));
    EXPECT_TRUE(RecordedInputEndsSaver(start, 10500));
    // The start is passed by reference and may be rewritten, but not while the input lies at or
    // after it.
    EXPECT_EQ(start, 10000);
}

TEST(SaverInputRule, StartBeforeTheTickWrappedMovesBackByAWrap) {
    // Started 100 ms before the wrap; input recorded 300 and 500 ms after the start, past the wrap.
    std::int64_t start = 0xFFFFFF9Cll;
    // The start is above 200, so it drops by 2^32 to -100, and 200 - (-100) = 300 ms is too early.
    // The next call relies on that stored value: 400 + 100 = 500 ms ends the saver.
    EXPECT_FALSE(RecordedInputEndsSaver(start, 200));
    EXPECT_EQ(start, 0xFFFFFF9Cll - 0x100000000ll);
    EXPECT_TRUE(RecordedInputEndsSaver(start, 400));
}

TEST(SaverInputRule, AFarAwayStartIsMovedAtOnce) {
    // A damaged start far in the future: whole wraps at once, landing within one wrap before the input.
    std::int64_t start = std::numeric_limits<std::int64_t>::max();
    // The maximum is 2^63 - 1, so 2^31 wraps come off to reach -1, only 1 ms before the input.
    // Taking off one wrap per pass would loop about two billion times.
    EXPECT_FALSE(RecordedInputEndsSaver(start, 0));
    EXPECT_EQ(start, -1);
    start = std::numeric_limits<std::int64_t>::max() - 1000;
    EXPECT_TRUE(RecordedInputEndsSaver(start, 0));
    // The same number of wraps leaves -1001, and 1001 ms is past the half second.
    EXPECT_EQ(start, -1001);
}

TEST(SaverRestartPause, WithinASecondOfTheEndOnEitherSideAndAcrossTheWrap) {
    struct Case {
        std::optional<std::uint32_t> lastEnd;
        std::uint32_t now;
        bool tooSoon;
    };
    // The distance is taken modulo 2^32 in both directions and must be below 1000: 999 ms is too
    // soon, 1000 is not. From 0xFFFFFF00 to 0x10 is 272 ms across the wrap, to 0x400 it is 1280.
    // Without an earlier end there is nothing to wait for.
    const Case cases[] = {
        {std::nullopt, 0, false},   {std::nullopt, 500, false},   {5000, 5000, true},  {5000, 5999, true},
        {5000, 6000, false},        {5000, 4001, true},           {5000, 4000, false}, {0xFFFFFF00u, 0x10u, true},
        {0x10u, 0xFFFFFF00u, true}, {0xFFFFFF00u, 0x400u, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaverRestartTooSoon(c.lastEnd, c.now), c.tooSoon)
            << (c.lastEnd ? static_cast<long long>(*c.lastEnd) : -1) << " " << c.now;
}

// A rectangle is invalid when its second corner lies before its first. Equal corners still count
// as valid, as the last check shows, and of two invalid ones the second is returned.
TEST(UnionRects, ValidRectanglesJoinAnInvalidOneIsIgnored) {
    const TRectI a{0, 0, 9, 9}, b{5, -3, 20, 4}, none{3, 3, 2, 2}, other{1, 1, 0, 0};
    EXPECT_EQ(UnionRects(a, b), (TRectI{0, -3, 20, 9}));
    EXPECT_EQ(UnionRects(a, none), a);
    EXPECT_EQ(UnionRects(none, b), b);
    EXPECT_EQ(UnionRects(none, other), other);
    EXPECT_EQ(UnionRects(TRectI{4, 4, 4, 4}, TRectI{6, 6, 6, 6}), (TRectI{4, 4, 6, 6}));
}

TEST(CameraSwing, EasesFromZeroTo540AndComesBack) {
    constexpr double depth = 5;
    struct Case {
        double t, angle, distance;
    };
    // The angles fit 540 · 2t² up to the middle and its mirror image after it: 540 · 0.125 = 67.5
    // at a quarter, 540 - 67.5 = 472.5 at three quarters. The distance peaks at 15 halfway and is
    // back at 0 at the end. Times outside 0 .. 1 give the pose of the nearer end.
    const Case cases[] = {{0, 0, 0},   {0.25, 67.5, 0.25 * 15}, {0.5, 270, 15}, {0.75, 472.5, 3.75},
                          {1, 540, 0}, {1.5, 540, 0},           {-1, 0, 0}};
    for (const Case& c : cases) {
        const TCameraPose p = CameraSwing(c.t, depth);
        EXPECT_NEAR(p.Angle, c.angle, 1e-9) << c.t;
        EXPECT_NEAR(p.Distance, c.distance, 1e-9) << c.t;
    }
}

// A script of megabytes gives a block no larger than the screen can show; a short one is left as it is.
TEST(DemoTextBound, KeepsTheFirstLinesCutToTheirWidth) {
    // 50 columns too wide, so the one huge text exercises the line limit and the width limit
    // together.
    const std::u16string wide(kMaxDemoTextColumns + 50, u'x');
    std::u16string huge;
    for (int i = 0; i < 5000; ++i)
        huge += wide + u'\r';
    const std::u16string bounded = BoundDemoText(huge);
    EXPECT_EQ(static_cast<std::size_t>(std::count(bounded.begin(), bounded.end(), u'\r')), kMaxDemoTextLines);
    // The 1 is the \r that each kept line still carries after the cut.
    EXPECT_EQ(bounded.size(), kMaxDemoTextLines * (kMaxDemoTextColumns + 1));

    struct TCase {
        std::u16string text, expected;
    };
    const std::u16string cut(kMaxDemoTextColumns, u'y');
    // The emoji takes two UTF-16 units and the limit falls between them. Half a pair would be
    // invalid text, so the whole pair goes and the line ends one column short.
    const std::u16string pairAtTheCut = std::u16string(kMaxDemoTextColumns - 1, u'y') + u"\U0001F600z";
    // Unlike TerminateTextLines, the bound adds no \r to an open last line.
    const TCase cases[] = {
        {u"", u""},
        {u"Tavorin\rClock", u"Tavorin\rClock"},
        {u"a\r\rb\r", u"a\r\rb\r"},
        {cut + u"yyy\rshort\r", cut + u"\rshort\r"},
        {pairAtTheCut + u"\r", std::u16string(kMaxDemoTextColumns - 1, u'y') + u"\r"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(BoundDemoText(c.text), c.expected);
}

// With blanks half as wide as other characters, "ab c" measures 3.5 and "abcdef" 6. The empty line
// counts as a line, but neither blanks nor \r count as characters: 3 + 6 = 9.
TEST(TextMeasure, LinesWidthsAndCountedCharacters) {
    const auto advance = [](char16_t c) { return c == u' ' ? 0.5 : 1.0; };
    const TTextMeasure m = MeasureText(u"ab c\r\rabcdef\r", advance);
    EXPECT_EQ(m.LineCount, 3);
    EXPECT_EQ(m.MaxWidth, 6);
    EXPECT_EQ(m.CharCount, 9);
    // Blanks alone have a width, 3 · 0.5, but a character count of 0, so code that divides by the
    // count must allow for it.
    const TTextMeasure blanks = MeasureText(TerminateTextLines(u"   "), advance);
    EXPECT_EQ(blanks.CharCount, 0);
    EXPECT_EQ(blanks.LineCount, 1);
    EXPECT_EQ(blanks.MaxWidth, 1.5);
    EXPECT_EQ(TerminateTextLines(u""), u"\r");
    EXPECT_EQ(TerminateTextLines(u"a\r"), u"a\r");
}

// The target is the elapsed share of the length, 500 / 1000 · 4 = 2, and a frame moves by at least
// 0.01 and at most 1 towards the end.
TEST(ScrollPosition, FollowsTimeWithinTheStepLimitsAndNeverDividesByZero) {
    EXPECT_DOUBLE_EQ(NextScrollPosition(0, 500, 1000, 4), 1);     // target 2, at most 1 a frame
    EXPECT_DOUBLE_EQ(NextScrollPosition(1.8, 500, 1000, 4), 2);   // reaches the target
    EXPECT_DOUBLE_EQ(NextScrollPosition(3, 500, 1000, 4), 3.01);  // ahead of time still creeps on
    EXPECT_DOUBLE_EQ(NextScrollPosition(0, 1000, 0, 4), 1);       // no counted characters
    // With 0 / 0 as the share, the position must still advance by the full step of 1, reaching 4
    // in four frames. The cap of 100 makes a position that stalls fail the test instead of hanging
    // it.
    double p = 0;
    int frames = 0;
    while (p < 4 && frames < 100) {
        p = NextScrollPosition(p, 0, 0, 4);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
}

}  // namespace
}  // namespace tavorin
