// A reminder's record in the settings file: start, repeat kind, the bytes that kind uses, and the note.
#pragma once

#include "base/stream.h"
#include "reminders/record.h"

namespace tavorin {

// The fewest bytes a record can take: start, kind and an empty note.
constexpr std::int64_t kMinReminderRecordSize = 8 + 1 + 4;

// Kind 1 carries its unit, kind 2 its order, weekday and month step; other kinds carry no extra byte.
// NextTime is not stored.
void WriteReminderRecord(TStream& stream, const TReminder& reminder);
// Throws EStreamError on a short read and EConvertError for a start that is no valid date, which nothing could
// plan or show. A note longer than the stream yields the characters that remain.
TReminder ReadReminderRecord(TStream& stream);

}  // namespace tavorin
