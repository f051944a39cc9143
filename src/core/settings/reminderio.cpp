// A reminder's record in the settings file: start, repeat kind, the bytes that kind uses, and the note.
#include "settings/reminderio.h"

#include "base/datetime.h"
#include "base/errors.h"
#include "base/streamio.h"

namespace tavorin {

// Writes and reads one reminder as a run of fields without names or a length. The repeat kind
// comes before the bytes that depend on it, because the reader uses it to decide how many follow.
// Both functions must therefore keep the same branches and order, or every later field of the file
// shifts.
void WriteReminderRecord(TStream& stream, const TReminder& reminder) {
    WriteFloat64(stream, reminder.StartTime);
    WriteUInt8(stream, reminder.RepeatKind);
    if (reminder.RepeatKind == rkEveryUnit) {
        WriteUInt8(stream, reminder.UnitOrOrder);
    } else if (reminder.RepeatKind == rkWeekdayOfMonth) {
        WriteUInt8(stream, reminder.UnitOrOrder);
        WriteUInt8(stream, reminder.Weekday);
        WriteUInt8(stream, reminder.MonthStep);
    }
    WriteWideString(stream, reminder.Note);
}

TReminder ReadReminderRecord(TStream& stream) {
    TReminder reminder;
    reminder.StartTime = ReadFloat64(stream);
    int year = 0, month = 0, day = 0;
    DecodeDate(reminder.StartTime, year, month, day);
    // DecodeDate's year of 0 marks an unusable start; the throw comes before the kind and note are
    // read, leaving the stream inside the record.
    if (year == 0)
        throw EConvertError("Reminder start is not a valid date");
    reminder.RepeatKind = ReadUInt8(stream);
    if (reminder.RepeatKind == rkEveryUnit) {
        reminder.UnitOrOrder = ReadUInt8(stream);
    } else if (reminder.RepeatKind == rkWeekdayOfMonth) {
        reminder.UnitOrOrder = ReadUInt8(stream);
        reminder.Weekday = ReadUInt8(stream);
        reminder.MonthStep = ReadUInt8(stream);
    }
    reminder.Note = ReadWideString(stream);
    return reminder;
}

}  // namespace tavorin
