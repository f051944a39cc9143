// Shared helpers of the settings tests: a recording main window, a fake style, a byte builder, and the reminders
// of a saved file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/memorystream.h"
#include "reminders/record.h"
#include "settings/settingsfile.h"
#include "settings/settingsstore.h"

namespace tavorin::testing {

using Bytes = std::vector<std::uint8_t>;

// Remembers what loading did to it and answers saving with set values.
class TRecordingWindow : public TSettingsWindow {
  public:
    // Returns what the test has set, or what the last load moved the window to.
    void GetPosition(std::int32_t& left, std::int32_t& top) override {
        left = Left;
        top = Top;
    }
    bool GetMinimized() override { return FMinimized; }
    void SetPosition(std::int32_t left, std::int32_t top) override {
        Left = left;
        Top = top;
        Calls += "position;";
    }
    void ShowDateTimeBar(bool visible) override {
        BarVisible = visible;
        Calls += visible ? "bar shown;" : "bar hidden;";
    }
    void ArrangeControls() override { Calls += "arrange;"; }
    void KeepInsideScreen() override { Calls += "keep inside;"; }

    std::int32_t Left = 0, Top = 0;
    bool FMinimized = false;
    bool BarVisible = false;
    // A log of the calls in their order. If it is still empty after a refused load, the window was
    // not touched by any logged call.
    std::string Calls;
};

// A style that is just bytes: saving writes Saved, loading keeps what it got (and refuses when asked to).
struct TFakeStyle {
    Bytes Saved{0x53, 0x54, 0x59};
    Bytes Loaded;
    bool Refuse = false;

    // Both functions keep a pointer to this object, so the style must outlive the pair it returns.
    TStyleStreaming Streaming() {
        return {[this](TMemoryStream& s) { s.WriteBuffer(Saved.data(), Saved.size()); },
                [this](TMemoryStream& s) {
                    // Throws before Loaded changes, as a style that rejects its bytes would.
                    if (Refuse)
                        throw EError("style refused");
                    // Takes the stream's whole contents whatever its position, so the loader must
                    // hand over a stream with nothing but the style block in it.
                    Loaded.assign(s.Bytes().begin(), s.Bytes().end());
                }};
    }
};

// Builds expected file contents field by field.
class TByteBuilder {
  public:
    // Adds the characters as they are, without a length; NUL bytes are kept.
    TByteBuilder& Raw(std::string_view text) {
        FBytes.insert(FBytes.end(), text.begin(), text.end());
        return *this;
    }
    TByteBuilder& U8(std::uint8_t v) {
        FBytes.push_back(v);
        return *this;
    }
    TByteBuilder& I32(std::int32_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
    TByteBuilder& I64(std::int64_t v) { return Le(static_cast<std::uint64_t>(v), 8); }
    TByteBuilder& F64(double v) {
        std::uint64_t bits = 0;
        // Copies the bit pattern, so NaN and infinity reach the file unchanged.
        std::memcpy(&bits, &v, 8);
        return Le(bits, 8);
    }
    // The length counts UTF-16 units and not bytes: x becomes 01 00 00 00 78 00, and an emoji
    // counts as two.
    TByteBuilder& Wide(std::u16string_view text) {
        I32(static_cast<std::int32_t>(text.size()));
        for (char16_t c : text)
            Le(c, 2);
        return *this;
    }
    // The length is in bytes here, unlike in Wide.
    TByteBuilder& Block(const Bytes& bytes) {
        I32(static_cast<std::int32_t>(bytes.size()));
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& Get() const { return FBytes; }

  private:
    // Writes the low n bytes, lowest first, whatever the byte order of the machine: -5 in four
    // bytes is FB FF FF FF.
    TByteBuilder& Le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            FBytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes FBytes;
};

inline TMemoryStream StreamOf(const Bytes& bytes) {
    TMemoryStream stream;
    stream.LoadFromBytes(bytes);
    return stream;
}

inline Bytes Contents(const TMemoryStream& stream) {
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

// The reminders a settings file's bytes hold, as the program reads them back.
inline std::vector<TReminder> RemindersOfSettings(const std::string& bytes) {
    TMemoryStream in;
    in.LoadFromBytes(bytes.data(), bytes.size());
    TSettingsStore values;
    std::int32_t left = 0, top = 0;
    TMemoryStream style;
    ReadSettings(in, values, left, top, style);
    const auto items = values.Reminders.Items();
    return {items.begin(), items.end()};
}

}  // namespace tavorin::testing
