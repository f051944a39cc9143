// Texts that describe a reminder in lists and dialogs, and the names of the repetition choices.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/datetime.h"
#include "reminders/record.h"

namespace tavorin {

struct TReminderDescription {
    std::u16string NoteHtml;       // the note's lines joined by "<br>"
    std::u16string NextText;       // the next occurrence
    std::u16string FollowingText;  // the occurrence after it; empty without repetition
    std::u16string RepeatText;     // the repetition in words
};

// The user's long date, separator and time; the Windows layer supplies it, so the model stays portable.
using TDateTimeText = std::function<std::u16string(TDateTime)>;

// Names as the editor's lists and the descriptions show them, by index.
extern const std::array<std::u16string_view, 9> kRepeatUnitNames;
extern const std::array<std::u16string_view, 5> kOrderNames;
extern const std::array<std::u16string_view, 7> kWeekdayNames;
extern const std::array<std::u16string_view, 5> kMonthStepNames;

// "Every %s", "On the %s %s of the month, every %s" or "No repeat". An index beyond a table names its last
// entry, which is also how the calculation treats it.
std::u16string RepeatText(const TReminder& reminder);

// Occurrences without a valid date (kNoOccurrence) are left empty rather than formatted.
TReminderDescription Describe(const TReminder& reminder, TDateTime T, const TDateTimeText& dateTimeText);

}  // namespace tavorin
