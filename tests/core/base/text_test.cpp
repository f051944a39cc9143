// Tests of text conversion, case-insensitive comparison, text-file decoding and line splitting.
#include "base/text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Runs fixed byte and character strings through the text helpers and compares whole results, so
// one replacement character or empty line too many fails a row. The UTF-8 tests check both
// directions of the conversion, and the decoding tests pass in a decoder that puts brackets round
// its output, which shows the branch taken. Rows and tests share no state, so their order does not
// matter.
TEST(Utf8, ValidTextRoundTrips) {
    // The last sample is built by length, because a constructor taking a bare pointer would stop
    // at the NUL. It checks that conversion goes by size and not by terminator.
    const std::u16string samples[] = {
        u"", u"plain", u"\u00E9t\u00E9", u"\u65E5\u672C", u"\U0001F600 smile", std::u16string(1, u'\0') + u"x"};
    for (const auto& s : samples)
        EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
    // A round trip would also pass if both directions shared a mistake, such as encoding each
    // surrogate by itself, so the four bytes are pinned here.
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    // The number of U+FFFD is part of the contract. A cut-off but so far valid prefix such as E6
    // 97 gives one, while bytes that cannot belong together give one each: 80 may not follow E0,
    // so E0 80 AF gives three.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string expected;
    } cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xE6\x97", u"a\uFFFD"},
        {"truncated before ASCII", "\xE6\x97z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
        {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected) << c.name;
}

TEST(Utf8, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string lowAlone(1, char16_t(0xDC00));
    const std::u16string highAlone(1, char16_t(0xD800));
    // The expected literal is split because a hex escape takes every hex digit after it, and the b
    // would be read as part of \xBD.
    EXPECT_EQ(Utf16ToUtf8(u"a" + highAlone + u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf16ToUtf8(lowAlone), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(highAlone), "\xEF\xBF\xBD") << "high surrogate at the very end";
}

TEST(SameText, IgnoresAsciiCaseOnly) {
    // The last two rows hold pairs that differ by 0x20, just as upper and lower case letters do
    // (40 and 60, 5B and 7B), so folding by that bit without a check for letters fails.
    const struct {
        std::u16string a, b;
        bool same;
    } cases[] = {
        {u".ClockStyle", u".clockstyle", true},
        {u"/RESTART", u"/restart", true},
        {u"/QUIT", u"/QUIT ", false},
        {u"", u"", true},
        {u"\u00C9", u"\u00E9", false},
        {u"@", u"`", false},
        {u"[", u"{", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameText(c.a, c.b), c.same) << std::string(c.a.begin(), c.a.end());
}

std::u16string FakeCodePage(std::string_view bytes) {
    // Marks its output so the test can tell it was used.
    return u"<" + Latin1ToUtf16(bytes) + u">";
}

TEST(DecodeText, ByteOrderMarksAndTheCodePage) {
    using namespace std::string_literals;
    // Literals with an inner NUL need the s suffix to keep their full length. The row expecting
    // <A> shows that the text is cut before the decoder runs, since cutting afterwards would lose
    // the closing bracket.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string expected;
    } cases[] = {
        {"UTF-16LE",
         "\xFF\xFE"
         "A\0\xE9\0"s,
         u"A\u00E9"},
        {"UTF-16BE",
         "\xFE\xFF"
         "\0A\0\xE9"s,
         u"A\u00E9"},
        {"UTF-8",
         "\xEF\xBB\xBF"
         "A\xC3\xA9",
         u"A\u00E9"},
        {"no mark: code page", "A\xE9", u"<A\u00E9>"},
        {"empty", "", u"<>"},
        {"UTF-16LE NUL ends",
         "\xFF\xFE"
         "A\0\0\0B\0"s,
         u"A"},
        {"UTF-16BE NUL ends",
         "\xFE\xFF"
         "\0A\0\0\0B"s,
         u"A"},
        {"UTF-8 NUL ends",
         "\xEF\xBB\xBF"
         "A\0B"s,
         u"A"},
        {"code page NUL ends", "A\0B"s, u"<A>"},
        {"UTF-16LE odd byte dropped",
         "\xFF\xFE"
         "A\0B"s,
         u"A"},
        {"UTF-16 surrogate pair",
         "\xFF\xFE"
         "\x3D\xD8\x00\xDE"s,
         u"\U0001F600"},
        {"only a mark", "\xFF\xFE", u""},
        {"half a mark is text", "\xFF", u"<\u00FF>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.bytes, FakeCodePage), c.expected) << c.name;
}

TEST(DecodeText, DefaultDecoderIsLatin1) {
    EXPECT_EQ(DecodeText(std::string("caf\xE9")), u"caf\u00E9");
}

TEST(SplitLines, AllThreeLineEnds) {
    // A line end closes a line and does not open another: "a\r\n" is one line, "\n" is one empty
    // line and the empty text has none.
    const struct {
        std::u16string text;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"", {}},
        {u"one", {u"one"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\nb", {u"a", u"b"}},
        {u"a\rb", {u"a", u"b"}},
        {u"a\r\n", {u"a"}},
        {u"a\n\rb", {u"a", u"", u"b"}},  // LF CR is two line ends
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"\n", {u""}},
        {u"a\n\n", {u"a", u""}},
        {u"x\r\ny\rz\nw", {u"x", u"y", u"z", u"w"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << std::string(c.text.begin(), c.text.end());
}

}  // namespace
}  // namespace tavorin
