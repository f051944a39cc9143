// Texts that describe a reminder in lists and dialogs, and the names of the repetition choices.
#include "reminders/description.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "reminders/recurrence.h"

namespace tavorin {

// Turns a reminder record into display text: its numeric fields pick words from the fixed tables,
// while its dates come from the recurrence rule and are formatted by the caller's function.
// Describe gathers the texts and relies on RepeatText for the repetition. The tables are indexed
// by the numbers held in the record, so their order must match those values.
const std::array<std::u16string_view, 9> kRepeatUnitNames = {
    u"day", u"week", u"month", u"year", u"Mon, Wed, Fri", u"Tue, Thu, Sat", u"Tue & Thu", u"Mon thru Fri", u"Sat & Sun",
};
const std::array<std::u16string_view, 5> kOrderNames = {u"First", u"Second", u"Third", u"Fourth", u"Last"};
const std::array<std::u16string_view, 7> kWeekdayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
const std::array<std::u16string_view, 5> kMonthStepNames = {u"month", u"3 months", u"4 months", u"6 months",
                                                            u"12 months"};

namespace {

template <std::size_t N>
std::u16string NameOf(const std::array<std::u16string_view, N>& names, std::uint8_t index) {
    return std::u16string(names[std::min<std::size_t>(index, N - 1)]);
}

constexpr TDateTime kOneSecond = 1.0 / 86400.0;

std::u16string TextOf(TDateTime value, const TDateTimeText& dateTimeText) {
    // Infinity, the mark for no occurrence, never reaches the formatter, and an empty function
    // gives empty text instead of throwing.
    if (!std::isfinite(value) || !dateTimeText)
        return {};
    return dateTimeText(value);
}

}  // namespace

std::u16string RepeatText(const TReminder& reminder) {
    switch (reminder.RepeatKind) {
        case rkEveryUnit:
            return u"Every " + NameOf(kRepeatUnitNames, reminder.UnitOrOrder);
        case rkWeekdayOfMonth:
            // Order 4, weekday 5 and month step 1 give "On the Last Fri of the month, every 3
            // months".
            return u"On the " + NameOf(kOrderNames, reminder.UnitOrOrder) + u" " +
                   NameOf(kWeekdayNames, reminder.Weekday) + u" of the month, every " +
                   NameOf(kMonthStepNames, reminder.MonthStep);
        default:
            return u"No repeat";
    }
}

TReminderDescription Describe(const TReminder& reminder, TDateTime T, const TDateTimeText& dateTimeText) {
    TReminderDescription result;
    const auto lines = SplitLines(reminder.Note);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            result.NoteHtml += u"<br>";
        result.NoteHtml += lines[i];
    }
    // Without repetition this is the start, even when it lies before T.
    const TDateTime next = NextOccurrence(reminder, T);
    result.NextText = TextOf(next, dateTimeText);
    // NextOccurrence accepts a time equal to its argument, so asking from next itself would return
    // next again. For a daily 08:00 reminder, asking from 08:00:01 gives 08:00 the day after.
    if (Repeats(reminder) && std::isfinite(next))
        result.FollowingText = TextOf(NextOccurrence(reminder, next + kOneSecond), dateTimeText);
    result.RepeatText = RepeatText(reminder);
    return result;
}

}  // namespace tavorin
