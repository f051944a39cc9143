// Texts of the reminder page and of the editor's preview.
#include "reminders/reminderpage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/text.h"
#include "reminders/recurrence.h"

namespace tavorin {

namespace {

// Turns reminders into HTML for the reminder window and plain text for the editor's preview, and
// writes the editor's choices back into a reminder. The fragment functions escape the texts they
// are given, while RenderTemplate inserts its lines as they are, so whatever reaches it must
// already be markup. The preview steps through NextOccurrence, the same rule that plans the list.
// Nothing is kept between calls.
bool IsPlainAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Widens byte by byte; going through unsigned char keeps a byte above 127 from being sign-extended
// into a wrong code unit.
std::u16string Ascii(const char* s) {
    std::u16string r;
    for (; *s; ++s)
        r.push_back(static_cast<unsigned char>(*s));
    return r;
}

std::u16string Decimal(long long v) {
    return Ascii(std::to_string(v).c_str());
}

std::size_t FindIgnoringCase(std::u16string_view text, std::u16string_view what) {
    // An empty pattern counts as not found, whereas std::search would report a match at position
    // 0.
    if (what.empty() || what.size() > text.size())
        return std::u16string_view::npos;
    auto it = std::search(text.begin(), text.end(), what.begin(), what.end(),
                          [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); });
    return it == text.end() ? std::u16string_view::npos : static_cast<std::size_t>(it - text.begin());
}

}  // namespace

std::u16string EscapePageText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (IsPlainAlnum(c)) {
            out.push_back(c);
        } else if (c == u' ') {
            bool last = i + 1 == text.size();
            // HTML collapses runs of blanks, so each blank but the last of a run becomes a
            // reference: "a", two blanks, "b" gives "a&nbsp; b", which keeps the width and still
            // leaves a place to break the line.
            out += (last || text[i + 1] == u' ') ? u"&nbsp;" : u" ";
        } else {
            // A valid surrogate pair is one character: one reference to its code point, so the page shows it
            // (a reference per half would show two replacement characters). Lone halves keep their own.
            long long code = c;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // Ten bits come from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600, written as "&#128512;". The extra increment skips the low half, which
                // would otherwise be written a second time.
                code = 0x10000 + ((static_cast<long long>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            out += u"&#";
            out += Decimal(code);
            out.push_back(u';');
        }
    }
    return out;
}

std::u16string ReminderFragment(int number, std::u16string_view dateText, std::u16string_view note) {
    std::u16string out = u"<h1><a name=\"remind" + Decimal(number) + u"\">";
    out += EscapePageText(dateText);
    out += u"</a></h1>\r\n";
    // The note is split before escaping, because EscapePageText would turn the line breaks
    // themselves into character references.
    for (const auto& line : SplitLines(note)) {
        out += u"<p>";
        out += EscapePageText(line);
        out += u"</p>\r\n";
    }
    return out;
}

std::u16string MissedHeadingFragment(int number) {
    return u"<h1><a name=\"missed" + Decimal(number) + u"\">" + EscapePageText(kMissedHeading) + u"</a></h1>\r\n";
}

std::u16string MissedDateText(int count, std::u16string_view lastDateText) {
    if (count <= 1)
        return std::u16string(lastDateText);
    return Decimal(count) + u" times, the last on " + std::u16string(lastDateText);
}

std::u16string ListText(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (const auto& line : lines) {
        out += line;
        out += u"\r\n";
    }
    return out;
}

std::u16string RenderTemplate(const std::vector<std::u16string>& templateLines,
                              const std::vector<std::u16string>& textLines) {
    std::u16string page = ListText(templateLines);
    std::size_t at = FindIgnoringCase(page, kTemplatePlaceholder);
    // Replaces once only, so a placeholder inside the inserted text stays as it is. The inserted
    // text ends in CR LF and the placeholder's own line end remains, which leaves an empty line
    // after it.
    if (at != std::u16string::npos)
        page.replace(at, kTemplatePlaceholder.size(), ListText(textLines));
    return page;
}

// The placeholder is needed for RenderTemplate to have a place to insert. The bare "<!--" of the
// style block is not mistaken for it, since the search compares the whole placeholder.
std::vector<std::u16string> ReminderPageTemplate() {
    return {
        u"<html>",
        u"",
        u"<head>",
        u"<meta http-equiv=\"Content-Language\" content=\"en-us\">",
        u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
        u"<title>Remind</title>",
        u"<style>",
        u"<!--",
        u"body { font-family: Arial Unicode MS; font-size: 12pt; text-align: justify; line-height: 100%; "
        u"word-spacing: 0; color: #000080; margin-left: 0; margin-right: 0; margin-top: 5pt; margin-bottom: 3pt }",
        u"h1 { text-align: left; line-height: 100%; word-spacing: 0; font-family: Arial Unicode MS; "
        u"font-size: 12pt; color: #008000; font-weight: bold; margin: 3pt 0 }",
        u"p { margin-left: 10pt; line-height: 100%; margin-top: 5pt; margin-bottom: 3pt }",
        u"-->",
        u"</style>",
        u"</head>",
        u"",
        u"<body topmargin=\"10\" leftmargin=\"10\" rightmargin=\"10\" bottommargin=\"10\" link=\"#0000FF\" "
        u"vlink=\"#800080\" alink=\"#FF0000\" bgcolor=\"#FFFFC0\" background=\"remindbackgr.jpg\">",
        std::u16string(kTemplatePlaceholder),
        u"</body>",
        u"",
        u"</html>",
    };
}

void ReplaceInLines(std::vector<std::u16string>& lines, std::u16string_view what, std::u16string_view with) {
    // An empty pattern matches at every position, so the loop below would not end.
    if (what.empty())
        return;
    for (auto& line : lines) {
        // The search resumes behind the inserted text, so a replacement that contains the pattern,
        // such as "a" by "aa", is not replaced again without end.
        for (std::size_t at = line.find(what); at != std::u16string::npos; at = line.find(what, at + with.size()))
            line.replace(at, what.size(), with);
    }
}

std::u16string UpcomingText(const TReminder& reminder, TDateTime T, const TDateTimeText& dateTimeText) {
    constexpr double kSecond = 1.0 / 86400.0;
    std::u16string text = u"This event will be activated on:";
    bool repeats = Repeats(reminder);
    for (int i = 1; i <= 10; ++i) {
        // A start not before T is returned as it is, so the first line can be a day outside the
        // repetition: a Monday, Wednesday and Friday reminder starting on a Sunday lists that
        // Sunday first.
        TDateTime next = NextOccurrence(reminder, T);
        if (next == kNoOccurrence)
            return text;
        char number[8];
        // Pads to two digits, "01. " to "10. ", which with the terminator takes five of the eight
        // chars.
        std::snprintf(number, sizeof number, "%.2d. ", i);
        text += u"\r\n" + Ascii(number) + dateTimeText(next);
        // NextOccurrence would return the same start for every later T, so a one-time reminder
        // stops after one line.
        if (!repeats)
            return text;
        // An occurrence exactly at T counts, so T must move past the one just listed or it would
        // come again. One second skips nothing, as repetitions lie at least a day apart.
        T = next + kSecond;
    }
    return text + u"\r\netc.";
}

void ApplyEditorChoice(const TEditorChoice& choice, TReminder& reminder) {
    // Clamps before narrowing: 300 becomes 255 and -1 becomes 0, where a plain cast would wrap
    // them to 44 and 255.
    auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    // NoRepeat is tested first and wins when RepeatEvery is set as well.
    if (choice.NoRepeat) {
        reminder.RepeatKind = rkNoRepeat;
    } else if (choice.RepeatEvery) {
        reminder.RepeatKind = rkEveryUnit;
        reminder.UnitOrOrder = byte(choice.Unit);
    } else {
        reminder.RepeatKind = rkWeekdayOfMonth;
        reminder.UnitOrOrder = byte(choice.Order);
        reminder.Weekday = byte(choice.Weekday);
        reminder.MonthStep = byte(choice.MonthStep);
    }
    // NextTime is not touched here, so it still belongs to the old rule until the reminder is
    // planned again.
    reminder.StartTime = ComposeDateTime(DateOf(choice.Date), TimeOf(choice.Time));
}

}  // namespace tavorin
