// The settings file: signature, window position, reminders, settings and the embedded clock style.
#include "settings/settingsfile.h"

#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "base/streamio.h"
#include "settings/reminderio.h"

namespace tavorin {

namespace {

// Turns the settings and the window's position into one flat byte sequence and back. The fields
// carry no tags, so writer and reader must handle them in exactly the same order and widths.
// Saving first collects the window state and the style bytes, then writes; loading parses into
// local values and hands them to the store and window only after parsing and the style callback
// have succeeded. Failures travel as exceptions.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool ReadSettingsSignature(TStream& stream) {
    char bytes[kSettingsSignature.size()];
    // A short read counts as a mismatch, so an empty or truncated file is refused before unfilled
    // bytes are compared.
    if (stream.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        if (LowerAscii(bytes[i]) != LowerAscii(kSettingsSignature[i]))
            return false;
    }
    return true;
}

void WriteSettings(TStream& stream,
                   const TSettingsStore& values,
                   std::int32_t left,
                   std::int32_t top,
                   const TMemoryStream& style) {
    // Tested before the first write, so a refused style leaves the stream as it was.
    if (style.Bytes().empty())
        throw EStreamError("No clock style to store");
    stream.WriteBuffer(kSettingsSignature.data(), kSettingsSignature.size());
    WriteInt32(stream, left);
    WriteInt32(stream, top);
    WriteBool(stream, values.Minimized);
    // The count goes ahead of the records because the reader has no other sign of where the list
    // ends.
    WriteInt32(stream, values.Reminders.Count());
    for (const TReminder& reminder : values.Reminders.Items())
        WriteReminderRecord(stream, reminder);
    WriteBool(stream, values.RmdPlaySound);
    WriteBool(stream, values.ShowWarning);
    WriteBool(stream, values.AutoCloseReminder);
    WriteBool(stream, values.SaverAppearance);
    WriteBool(stream, values.SaverMusic);
    WriteWideString(stream, values.MediaList);
    WriteUInt8(stream, values.ShutdownAction);
    WriteInt64(stream, values.InactivityLimit);
    WriteBool(stream, values.RequestPermissions);
    WriteBool(stream, values.ShowDateTimeBar);
    WriteBool(stream, values.HideTrayClock);
    WriteUInt8(stream, values.ClockState);
    WriteSizedBlock(stream, style);
}

void ReadSettings(TStream& stream,
                  TSettingsStore& values,
                  std::int32_t& left,
                  std::int32_t& top,
                  TMemoryStream& style) {
    if (!ReadSettingsSignature(stream))
        throw EStreamError("Not a settings file of this version");
    left = ReadInt32(stream);
    top = ReadInt32(stream);
    values.Minimized = ReadBool(stream);
    // With 130 bytes left and 13 as the smallest record, a count of 10 passes and 11 is refused.
    const std::int32_t count = ReadInt32(stream);
    // Checked before any record is read: a damaged count must not keep the reader busy for billions of rounds.
    if (count < 0 || count > stream.Remaining() / kMinReminderRecordSize)
        throw EStreamError("Reminder count beyond the end of the settings file");
    values.Reminders.Clear();
    for (std::int32_t i = 0; i < count; ++i)
        values.Reminders.Add(ReadReminderRecord(stream));
    values.RmdPlaySound = ReadBool(stream);
    values.ShowWarning = ReadBool(stream);
    values.AutoCloseReminder = ReadBool(stream);
    values.SaverAppearance = ReadBool(stream);
    values.SaverMusic = ReadBool(stream);
    values.MediaList = ReadWideString(stream);
    // A damaged byte must not pick a power action or a window state that does not exist.
    values.ShutdownAction = ReadUInt8(stream);
    // An unknown value such as 7 becomes 0, which does nothing; clamping it to 6 would select a
    // real power action.
    if (values.ShutdownAction > kMaxShutdownAction)
        values.ShutdownAction = 0;
    // The options dialog keeps the limit in range; outside it a damaged file could shut the computer down at once.
    values.InactivityLimit = std::clamp(ReadInt64(stream), kMinInactivityLimit, kMaxInactivityLimit);
    values.RequestPermissions = ReadBool(stream);
    values.ShowDateTimeBar = ReadBool(stream);
    values.HideTrayClock = ReadBool(stream);
    values.ClockState = ReadUInt8(stream);
    if (values.ClockState > kMaxClockState)
        values.ClockState = 0;
    // The length is read once just to test it, then the stream steps back because ReadSizedBlock
    // reads that same length itself.
    const std::int64_t lengthAt = stream.Position();
    if (ReadInt32(stream) <= 0)
        throw EStreamError("Empty clock style in the settings file");
    stream.SetPosition(lengthAt);
    ReadSizedBlock(style, stream);
}

void SaveSettingsToStream(TStream& stream,
                          TSettingsStore& store,
                          TSettingsWindow& window,
                          const TStyleStreaming& style) {
    store.Minimized = window.GetMinimized();
    std::int32_t left = 0, top = 0;
    window.GetPosition(left, top);
    TMemoryStream styleBytes;
    // Without a callback the style stays empty and WriteSettings throws, though store.Minimized
    // has already been updated.
    if (style.SaveStyle)
        style.SaveStyle(styleBytes);
    WriteSettings(stream, store, left, top, styleBytes);
}

void LoadSettingsFromStream(TStream& stream,
                            TSettingsStore& store,
                            TSettingsWindow& window,
                            const TStyleStreaming& style,
                            TDateTime now,
                            const TReminderPlanning& plan) {
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream styleBytes;
    ReadSettings(stream, values, left, top, styleBytes);
    // Runs before the store is touched, since the callback may throw to refuse the file.
    if (style.LoadStyle)
        style.LoadStyle(styleBytes);

    // The path is not part of the file, so values holds an empty one; without this move the next
    // assignment would erase it.
    values.SettingsFile = std::move(store.SettingsFile);
    store = std::move(values);
    // Planning follows the assignment because the records come without their NextTime.
    if (plan)
        plan(store.Reminders);
    else
        store.Reminders.DropPastAndPlan(now);
    window.SetPosition(left, top);
    window.ShowDateTimeBar(store.ShowDateTimeBar);
    // Called last, so that the layout sees the bar's new visibility.
    window.ArrangeControls();
}

}  // namespace tavorin
