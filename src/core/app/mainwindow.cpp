// Arithmetic and texts of the main clock window.
#include "app/mainwindow.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include "base/text.h"

namespace tavorin {

namespace {

// Builds the texts of mail links and the error question, snaps a window edge to an area's edge,
// and turns elapsed milliseconds into rainbow steps. The pace objects read one shared, replaceable
// tick source: Restart marks the start, and StepsDue then hands out the steps not yet taken.
// StepRainbow moves phase and level on by one such step.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::u16string PercentEncode(std::u16string_view text) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    // Encoding works on UTF-8 bytes, so é becomes %C3%A9; unsigned bytes keep the shift below
    // within kHex.
    for (unsigned char c : Utf16ToUtf8(text)) {
        if (Unreserved(c)) {
            out += static_cast<char16_t>(c);
        } else {
            out += u'%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::uint32_t SteadyTick() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TTickSource& RainbowTicks() {
    static TTickSource ticks = SteadyTick;
    return ticks;
}

}  // namespace

int SnapToEdges(int position, int size, int areaStart, int areaEnd, int distance) {
    if (std::abs(position - areaStart) <= distance)
        return areaStart;
    // With size 230 and an area ending at 1920, position 1685 puts the far edge at 1915, so the
    // result is 1690.
    if (std::abs(position + size - areaEnd) <= distance)
        return areaEnd - size;
    return position;
}

void StepRainbow(int& phase, int& level) {
    phase = (phase + 255) % 256;
    // Phases 0 and 255 both divide by 3, so the level moves on two steps running at the wrap.
    if (phase % 3 == 0)
        level = (level + 1) % 512;
}

void SetRainbowTickSource(TTickSource source) {
    RainbowTicks() = source ? std::move(source) : TTickSource(SteadyTick);
}

void TRainbowPace::Restart() {
    FStart = RainbowTicks()();
    FTaken = 0;
}

int TRainbowPace::StepsDue() {
    const std::uint32_t now = RainbowTicks()();
    // Unsigned subtraction gives the right difference even when the 32-bit tick has wrapped since
    // FStart.
    std::uint64_t elapsed = static_cast<std::uint32_t>(now - FStart);
    // Rounded: step n falls due at (n - 1/2) step periods.
    const std::int64_t due = static_cast<std::int64_t>((elapsed * kRainbowStepsPerSecond + 500) / 1000) - FTaken;
    if (due > kRainbowMostStepsATick) {
        FStart = now;
        FTaken = 0;
        return 1;
    }
    FTaken += static_cast<int>(due);
    // Every whole second holds exactly its steps, all taken by now.
    for (; elapsed >= 1000; elapsed -= 1000) {
        FStart += 1000;
        FTaken -= kRainbowStepsPerSecond;
    }
    return due > 0 ? static_cast<int>(due) : 0;
}

std::u16string MailLink(std::u16string_view address, std::u16string_view subject, std::u16string_view body) {
    std::u16string link = u"mailto:";
    link += address;
    link += u"?subject=";
    link += PercentEncode(subject);
    if (!body.empty()) {
        link += u"&body=";
        link += PercentEncode(body);
    }
    return link;
}

std::u16string ErrorReportQuestion(std::u16string_view title) {
    std::u16string text(title);
    text += u" has encountered a problem and needs to close. ";
    text += u"We are sorry for the inconvenience.\r";
    text += u"Do you want to send error report?";
    return text;
}

}  // namespace tavorin
