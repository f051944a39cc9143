// Fuzz target of the settings file reader: any bytes are refused cleanly or load, plan, describe and write back
// to a file that reads the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors.h"
#include "base/memorystream.h"
#include "reminders/description.h"
#include "settings/reminderio.h"
#include "settings/settingsfile.h"

namespace {

using namespace tavorin;

class TNullWindow : public TSettingsWindow {
  public:
    void GetPosition(std::int32_t& left, std::int32_t& top) override { left = top = 0; }
    bool GetMinimized() override { return false; }
    void SetPosition(std::int32_t, std::int32_t) override {}
    void ShowDateTimeBar(bool) override {}
    void ArrangeControls() override {}
    void KeepInsideScreen() override {}
};

// Keeps the loaded style's bytes and writes them back.
struct TByteStyle {
    TMemoryStream Bytes;
    TStyleStreaming Streaming() {
        return {[this](TMemoryStream& s) { s.WriteBuffer(Bytes.Data(), Bytes.Bytes().size()); },
                [this](TMemoryStream& s) { Bytes.LoadFromBytes(s.Bytes()); }};
    }
};

// Every reminder as its file record, sorted.
std::vector<std::vector<std::uint8_t>> Records(const TSettingsStore& store) {
    std::vector<std::vector<std::uint8_t>> records;
    for (const TReminder& reminder : store.Reminders.Items()) {
        TMemoryStream record;
        WriteReminderRecord(record, reminder);
        records.emplace_back(record.Bytes().begin(), record.Bytes().end());
    }
    std::sort(records.begin(), records.end());
    return records;
}

// The settings besides the reminders, as the file holds them.
std::vector<std::uint8_t> Scalars(TSettingsStore store) {
    store.Reminders.Clear();
    TMemoryStream bytes;
    const std::uint8_t style = 1;
    TMemoryStream styleBytes;
    styleBytes.WriteBuffer(&style, 1);
    WriteSettings(bytes, store, 0, 0, styleBytes);
    return {bytes.Bytes().begin(), bytes.Bytes().end()};
}

constexpr TDateTime kNow = 47000.5;  // 2028-09-04 12:00

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMemoryStream input;
    input.LoadFromBytes(data, size);
    TSettingsStore store;
    TNullWindow window;
    TByteStyle style;
    try {
        LoadSettingsFromStream(input, store, window, style.Streaming(), kNow);
    } catch (const EError&) {
        return 0;  // refused: the expected outcome for most inputs
    }
    for (const TReminder& reminder : store.Reminders.Items())
        Describe(reminder, kNow, [](TDateTime) { return std::u16string(u"date"); });

    // What was accepted must write and read back to the same values (reminders with equal times may swap places).
    TMemoryStream written;
    SaveSettingsToStream(written, store, window, style.Streaming());
    written.SetPosition(0);
    TSettingsStore again;
    TByteStyle styleAgain;
    LoadSettingsFromStream(written, again, window, styleAgain.Streaming(), kNow);
    if (Records(store) != Records(again) || Scalars(store) != Scalars(again) ||
        !std::ranges::equal(style.Bytes.Bytes(), styleAgain.Bytes.Bytes()))
        std::abort();
    return 0;
}
