// The settings file: signature, window position, reminders, settings and the embedded clock style.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/datetime.h"
#include "base/memorystream.h"
#include "base/stream.h"
#include "settings/settingsstore.h"

namespace tavorin {

// "Tavorin 5.9", CR LF, our own second line, 0x00 0x1A. The version in it is the format's only version mark.
constexpr std::string_view kSettingsSignature{"Tavorin 5.9\r\nClock settings, reminders and style\0\x1A", 50};

// The main window's part of the file; the main window implements it.
class TSettingsWindow {
  public:
    virtual ~TSettingsWindow() = default;
    // Saving: the window's current left and top, and its FMinimized.
    virtual void GetPosition(std::int32_t& left, std::int32_t& top) = 0;
    virtual bool GetMinimized() = 0;
    // Loading: move to the stored position, show or hide the date/time bar, lay the controls out.
    virtual void SetPosition(std::int32_t left, std::int32_t top) = 0;
    virtual void ShowDateTimeBar(bool visible) = 0;
    virtual void ArrangeControls() = 0;
    // After every load of an existing file, accepted or not: keep the window on the primary screen.
    virtual void KeepInsideScreen() = 0;
};

// The clock's style as the style format writes and reads it; the clock supplies both.
struct TStyleStreaming {
    std::function<void(TMemoryStream&)> SaveStyle;
    // Throws to refuse the settings file.
    std::function<void(TMemoryStream&)> LoadStyle;
};

// True when the bytes at the stream's position are the signature, ignoring the case of ASCII letters.
// Moves past as many bytes as the signature has, or to the end.
bool ReadSettingsSignature(TStream& stream);

// The whole file from the values, the window position and the style's bytes. Throws EStreamError for a style
// that is empty, since such a file would be refused when read.
void WriteSettings(TStream& stream,
                   const TSettingsStore& values,
                   std::int32_t left,
                   std::int32_t top,
                   const TMemoryStream& style);

// Reads the whole file into values (reminders appended in file order, nothing planned), the position and the
// style's bytes. Throws EStreamError (or EConvertError) when the file is refused: another signature, a field cut
// short, a count beyond the bytes that remain, a style length that is not positive or runs past the end.
// Bytes outside their ranges are taken as the defaults; the idle-time limit is clamped to its range.
void ReadSettings(TStream& stream, TSettingsStore& values, std::int32_t& left, std::int32_t& top, TMemoryStream& style);

// SaveSettings short of the file: Minimized is taken from the window first, then every field is written.
void SaveSettingsToStream(TStream& stream,
                          TSettingsStore& store,
                          TSettingsWindow& window,
                          const TStyleStreaming& style);

// How the reminders just read are planned; empty: DropPastAndPlan from the time of loading.
using TReminderPlanning = std::function<void(TReminderList& reminders)>;

// LoadSettings short of the file. The file is read whole first and the style loaded; only then are the store
// (all but SettingsFile), the window and the reminders changed, the reminders planned by `plan` (empty: from now,
// with the past one-time ones dropped). Throws when the file is refused; the store and the window are then
// untouched.
void LoadSettingsFromStream(TStream& stream,
                            TSettingsStore& store,
                            TSettingsWindow& window,
                            const TStyleStreaming& style,
                            TDateTime now,
                            const TReminderPlanning& plan = {});

}  // namespace tavorin
