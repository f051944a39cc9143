// The reminder page's texts and the editor's preview and read-back.
#include <gtest/gtest.h>

#include "base/text.h"
#include "reminder_test_util.h"
#include "reminders/reminderpage.h"

namespace tavorin {
namespace {

using testing::At;

// Checks how reminder texts become a page and how the editor's choices become a reminder. Notes
// and dates are escaped into HTML fragments, and a template takes such lines in at its
// placeholder; the preview lists coming dates through a formatter the caller passes in. Most
// results are compared as UTF-8 strings against the exact text, line ends included, so a change in
// spacing or line breaks fails here. The last test applies several choices to one reminder in
// turn, and its steps depend on that order.
std::string U8(std::u16string_view s) {
    return Utf16ToUtf8(s);
}

struct EscapeCase {
    std::u16string input;
    std::u16string expected;
};

// A blank stays plain only if another kind of character follows it: in "a   b" the first two
// become &nbsp; and the last stays, and one at the end is always replaced. Letters beyond ASCII
// are numbered too. A surrogate pair gives one number, D83D DE00 being 128512, while a lone or
// reversed half gives its own.
TEST(EscapePageText, EscapesEveryUnitButLettersDigitsAndLoneBlanks) {
    // The literal with the reversed pair is split before the b, because a hex escape would
    // otherwise take that letter as another digit.
    const EscapeCase cases[] = {
        {u"", u""},
        {u"Az09", u"Az09"},
        {u"a  b", u"a&nbsp; b"},
        {u"a   b", u"a&nbsp;&nbsp; b"},
        {u"a b", u"a b"},
        {u"end.", u"end&#46;"},
        {u"trail ", u"trail&nbsp;"},
        {u" ", u"&nbsp;"},
        {u"<&>\"", u"&#60;&#38;&#62;&#34;"},
        {u"\u00e9\u25c8", u"&#233;&#9672;"},
        {u"\U0001F600", u"&#128512;"},
        {u"\xD83D", u"&#55357;"},
        {u"a\xDE00\xD83D" u"b", u"a&#56832;&#55357;b"},
        {u"\t\r", u"&#9;&#13;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(EscapePageText(c.input)), U8(c.expected)) << U8(c.input);
}

// The note must be split before it is escaped, and at both kinds of line end: a carriage return
// left in a line would show up as &#13;.
TEST(ReminderFragment, HeadingWithAnchorThenOneParagraphPerLine) {
    EXPECT_EQ(U8(ReminderFragment(2, u"Monday 1. 9:00", u"first\r\nsecond line\nthird.")),
              "<h1><a name=\"remind2\">Monday 1&#46; 9&#58;00</a></h1>\r\n"
              "<p>first</p>\r\n<p>second line</p>\r\n<p>third&#46;</p>\r\n");
}

// An empty note must not count as one empty line, which would add an empty paragraph.
TEST(ReminderFragment, EmptyNoteGivesTheHeadingOnly) {
    EXPECT_EQ(U8(ReminderFragment(11, u"x", u"")), "<h1><a name=\"remind11\">x</a></h1>\r\n");
}

// The anchor prefix differs from that of planned reminders, so equal numbers in the two groups do
// not clash on one page. A single miss shows its date alone, without a count.
TEST(ReminderFragment, MissedRemindersComeUnderTheirHeadingWithHowOftenAndTheLastTime) {
    EXPECT_EQ(U8(MissedHeadingFragment(3)),
              "<h1><a name=\"missed3\">Missed while Tavorin was not running</a></h1>\r\n");
    EXPECT_EQ(MissedDateText(1, u"Monday 9:00"), u"Monday 9:00");
    EXPECT_EQ(MissedDateText(12, u"Monday 9:00"), u"12 times, the last on Monday 9:00");
}

// Each inserted line brings its own line end and the placeholder's line keeps the one it had,
// hence the blank line after "two".
TEST(RenderTemplate, ReplacesOnlyTheFirstPlaceholderInAnyCase) {
    std::vector<std::u16string> tpl = {u"<a>", u"<!--PLACE your TEXT here-->", u"<!--Place your text here-->"};
    EXPECT_EQ(U8(RenderTemplate(tpl, {u"one", u"two"})),
              "<a>\r\none\r\ntwo\r\n\r\n<!--Place your text here-->\r\n");
}

// The near match lacks the word "here", so it is no placeholder and the body is dropped without
// notice. An empty template gives an empty page even when there is a body.
TEST(RenderTemplate, WithoutPlaceholderTheTemplateStays) {
    EXPECT_EQ(U8(RenderTemplate({u"<p>", u"<!--Place your text-->"}, {u"x"})), "<p>\r\n<!--Place your text-->\r\n");
    EXPECT_EQ(U8(RenderTemplate({}, {u"x"})), "");
}

TEST(ReminderPageTemplate, TwentyLinesWithThePlaceholderOnLineSeventeen) {
    auto lines = ReminderPageTemplate();
    // Stops the test on a wrong size, since the lines below index up to 18.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[16], kTemplatePlaceholder);
    for (int empty : {1, 14, 18})
        EXPECT_TRUE(lines[empty].empty()) << empty;
    EXPECT_NE(lines[4].find(u"charset=utf-8"), std::u16string::npos);
    EXPECT_NE(lines[15].find(u"background=\"remindbackgr.jpg\""), std::u16string::npos);
}

// The new name contains the old one, so the search has to go on behind the inserted text; starting
// over at the same place would find it again without end. Unlike the placeholder search, this one
// respects case.
TEST(ReplaceInLines, ReplacesEveryOccurrenceKeepingCase) {
    auto lines = ReminderPageTemplate();
    ReplaceInLines(lines, u"Arial Unicode MS", u"Arial Unicode MS Plus");
    EXPECT_NE(lines[8].find(u"font-family: Arial Unicode MS Plus;"), std::u16string::npos);
    EXPECT_NE(lines[9].find(u"font-family: Arial Unicode MS Plus;"), std::u16string::npos);
    std::vector<std::u16string> mixed = {u"arial unicode ms / Arial Unicode MS / Arial Unicode MS"};
    ReplaceInLines(mixed, u"Arial Unicode MS", u"Tahoma");
    EXPECT_EQ(U8(mixed[0]), "arial unicode ms / Tahoma / Tahoma");
}

// Serves as the preview's date formatter; its fixed layout keeps the expected texts independent of
// regional settings. The milliseconds are decoded but not shown.
std::u16string IsoText(TDateTime t) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return Utf8ToUtf16(buf);
}

// Counting starts from the given time, not from the reminder's start: 1 February 2024 is a
// Thursday, so the first Wednesday listed is the 7th. The closing "etc." has no line end after it.
TEST(UpcomingText, WeeklyListsTenDatesSevenDaysApartThenEtc) {
    TReminder r = testing::EveryUnit(At(2024, 1, 3, 9, 30), ruWeek);
    EXPECT_EQ(U8(UpcomingText(r, At(2024, 2, 1, 12), IsoText)),
              "This event will be activated on:\r\n"
              "01. 2024-02-07 09:30:00\r\n02. 2024-02-14 09:30:00\r\n03. 2024-02-21 09:30:00\r\n"
              "04. 2024-02-28 09:30:00\r\n05. 2024-03-06 09:30:00\r\n06. 2024-03-13 09:30:00\r\n"
              "07. 2024-03-20 09:30:00\r\n08. 2024-03-27 09:30:00\r\n09. 2024-04-03 09:30:00\r\n"
              "10. 2024-04-10 09:30:00\r\netc.");
}

// The start is listed even though it lies before the given time, so the preview of a one-time
// reminder is not empty.
TEST(UpcomingText, OneTimeInThePastListsThatStartOnly) {
    TReminder r = testing::OneTime(At(2020, 5, 6, 7, 8, 9));
    EXPECT_EQ(U8(UpcomingText(r, At(2024, 1, 1), IsoText)),
              "This event will be activated on:\r\n01. 2020-05-06 07:08:09");
}

// An occurrence exactly at the given time is included. The fourth would fall in the year 10000, so
// the list stops at three, without "etc.".
TEST(UpcomingText, EndsWhereTheRepetitionLeavesTheValidDates) {
    TReminder r = testing::EveryUnit(At(9999, 12, 29, 10), ruDay);
    EXPECT_EQ(U8(UpcomingText(r, At(9999, 12, 29, 10), IsoText)),
              "This event will be activated on:\r\n01. 9999-12-29 10:00:00\r\n02. 9999-12-30 10:00:00\r\n"
              "03. 9999-12-31 10:00:00");
}

// The unit and the order share one field, and the kind tells which of them it holds. The choice is
// left at its default kind first, which must mean no repeat.
TEST(ApplyEditorChoice, SetsKindAndStartAndKeepsUnusedBytes) {
    TReminder r = testing::WeekdayOfMonth(At(2020, 1, 1), roLast, 5, 3);
    r.Note = u"kept";
    TEditorChoice c;
    c.Date = At(2025, 6, 7, 23, 59, 59);
    c.Time = At(1999, 1, 1, 8, 15, 30);
    ApplyEditorChoice(c, r);
    EXPECT_EQ(r.RepeatKind, rkNoRepeat);
    // The day comes from one field and the time from the other: 23:59:59 and the year 1999 are
    // both discarded.
    EXPECT_EQ(r.StartTime, At(2025, 6, 7, 8, 15, 30));
    // Without a repeat these values have no use, yet they must stay as they were before the choice
    // was applied.
    EXPECT_EQ(r.UnitOrOrder, roLast);
    EXPECT_EQ(r.Weekday, 5);
    EXPECT_EQ(r.MonthStep, 3);
    EXPECT_EQ(U8(r.Note), "kept");

    // Only the shared field is overwritten now; weekday and month step keep the 5 and 3 set at the
    // beginning.
    c.NoRepeat = false;
    c.RepeatEvery = true;
    c.Unit = ruTueThu;
    ApplyEditorChoice(c, r);
    EXPECT_EQ(r.RepeatKind, rkEveryUnit);
    EXPECT_EQ(r.UnitOrOrder, ruTueThu);
    EXPECT_EQ(r.Weekday, 5);
    EXPECT_EQ(r.MonthStep, 3);

    // With both flags off, the weekday of the month is what remains, and only this kind writes all
    // three values.
    c.RepeatEvery = false;
    c.Order = roSecond;
    c.Weekday = 2;
    c.MonthStep = 1;
    ApplyEditorChoice(c, r);
    EXPECT_EQ(r.RepeatKind, rkWeekdayOfMonth);
    EXPECT_EQ(r.UnitOrOrder, roSecond);
    EXPECT_EQ(r.Weekday, 2);
    EXPECT_EQ(r.MonthStep, 1);
}

}  // namespace
}  // namespace tavorin
