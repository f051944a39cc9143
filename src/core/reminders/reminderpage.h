// Texts of the reminder window's page and of the editor's preview: escaping, fragments, the page template and
// filling it, and the list of upcoming occurrences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/datetime.h"
#include "reminders/description.h"
#include "reminders/record.h"

namespace tavorin {

// The placeholder of a page template that the fragments replace.
inline constexpr std::u16string_view kTemplatePlaceholder = u"<!--Place your text here-->";

// Escapes one UTF-16 code unit at a time: ASCII letters and digits stay, a blank stays unless it is the last
// character or another blank follows (then "&nbsp;"), every other unit becomes "&#<code>;"; a valid surrogate
// pair becomes one reference to its code point.
std::u16string EscapePageText(std::u16string_view text);

// The page fragment of one reminder: a heading with the anchor "remind<number>" holding the escaped date text,
// then one paragraph per line of the note.
std::u16string ReminderFragment(int number, std::u16string_view dateText, std::u16string_view note);

// The heading above the reminders that fell due while the program was not running, with the anchor
// "missed<number>" (the number of the first of them on the page).
inline constexpr std::u16string_view kMissedHeading = u"Missed while Tavorin was not running";
std::u16string MissedHeadingFragment(int number);

// The heading text of a missed reminder: the time it was due, or for a repeating one missed several times
// "<count> times, the last on <time>".
std::u16string MissedDateText(int count, std::u16string_view lastDateText);

// The lines joined as a string list's text: every line followed by CR LF.
std::u16string ListText(const std::vector<std::u16string>& lines);

// The template's text with its first placeholder (any letter case) replaced by the text's lines; without a
// placeholder the template is returned unchanged.
std::u16string RenderTemplate(const std::vector<std::u16string>& templateLines,
                              const std::vector<std::u16string>& textLines);

// The reminder window's page: 20 lines with the placeholder on line 17.
std::vector<std::u16string> ReminderPageTemplate();

// Replaces every occurrence of what (case kept) in every line.
void ReplaceInLines(std::vector<std::u16string>& lines, std::u16string_view what, std::u16string_view with);

// The editor's preview: "This event will be activated on:" and up to ten numbered occurrences from T on, then
// "etc." for a repeating reminder. The list ends early when the repetition runs past the last valid date.
std::u16string UpcomingText(const TReminder& reminder, TDateTime T, const TDateTimeText& dateTimeText);

// What the editor's controls hold, read back into a reminder.
struct TEditorChoice {
    bool NoRepeat = true;  // "This event does not repeat"
    bool RepeatEvery = false;  // "Repeat every"; neither means "Repeat on the"
    int Unit = 0;
    int Order = 0;
    int Weekday = 0;
    int MonthStep = 0;
    TDateTime Date = 0;  // its date part is used
    TDateTime Time = 0;  // its time part is used
};

// Sets the kind, start and the bytes the kind uses; the others keep their values. The note is left alone.
void ApplyEditorChoice(const TEditorChoice& choice, TReminder& reminder);

}  // namespace tavorin
