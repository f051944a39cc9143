// Script file splitting, demo script headers, the saver's timing rules and the demos' arithmetic.
#include "screensaver/demoscript.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "base/ticks.h"

namespace tavorin {

namespace {

// Cuts a script file into demo scripts, reads a script's header, and does the timing and geometry
// sums of the saver. SplitScrTexts gives scripts whose lines all end in CR, and ParseDemoScript
// depends on that as it takes four header lines off the front, one by one. The text helpers use
// the same CR convention. Nothing is kept between calls except the start tick, which
// RecordedInputEndsSaver moves in the caller's own variable.
constexpr char16_t kCR = u'\r';

std::u16string StripLine(std::u16string line) {
    // The comment goes first so that the blanks before it can go too: "Text  // note" becomes
    // "Text", and ";; // next" still ends a script. Leading blanks stay.
    if (const auto comment = line.find(u"//"); comment != std::u16string::npos)
        line.erase(comment);
    while (!line.empty() && (line.back() == u' ' || line.back() == u'\t'))
        line.pop_back();
    return line;
}

// The text before the first CR, removed with its CR; no CR left gives an empty line and leaves the script.
std::u16string TakeLine(std::u16string& script) {
    const auto cr = script.find(kCR);
    if (cr == std::u16string::npos)
        return {};
    std::u16string line = script.substr(0, cr);
    script.erase(0, cr + 1);
    return line;
}

// A decimal number from 0 to 255 with an optional sign; anything else gives the default set.
int ParseCharset(std::u16string_view line) {
    constexpr int kDefaultCharset = 1;
    std::size_t i = 0;
    bool negative = false;
    if (i < line.size() && (line[i] == u'+' || line[i] == u'-'))
        negative = line[i++] == u'-';
    if (i == line.size())
        return kDefaultCharset;
    long value = 0;
    for (; i < line.size(); ++i) {
        if (line[i] < u'0' || line[i] > u'9')
            return kDefaultCharset;
        value = value * 10 + (line[i] - u'0');
        // Tested after each digit, so value never passes 2559 and a long run of digits cannot
        // overflow.
        if (value > 255)
            return kDefaultCharset;
    }
    // "-0" still counts as 0, while "-5" gives the default.
    if (negative && value != 0)
        return kDefaultCharset;
    return static_cast<int>(value);
}

}  // namespace

std::u16string BuiltInScript() {
    return u"RotateText\rZorvo_Script\r0\rOOOO\r" + std::u16string(22, u' ') +
           u"Quillabee - OpenGL Demo\rTime for a break: touch a key or the mouse to come back\r";
}

std::vector<std::u16string> SplitScrTexts(std::u16string_view fileText) {
    std::vector<std::u16string> lines = SplitLines(fileText);
    for (auto& line : lines)
        line = StripLine(std::move(line));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return {BuiltInScript()};

    std::vector<std::u16string> scripts;
    std::u16string script;
    for (const auto& line : lines) {
        if (line == u";;") {
            scripts.push_back(std::move(script));
            script.clear();
        } else {
            script += line;
            script += kCR;
        }
    }
    // A file ending in ";;" gains no extra empty script here, but two ";;" in a row do give one:
    // the lines A, ";;", ";;", B yield A, an empty script and B.
    if (!script.empty())
        scripts.push_back(std::move(script));
    return scripts;
}

TDemoScript ParseDemoScript(std::u16string_view source) {
    std::u16string script(source);
    std::erase(script, u'\n');
    TDemoScript result;
    result.Scroll = SameText(TakeLine(script), u"SCROLLTEXT");
    result.FontName = TakeLine(script);
    result.Charset = ParseCharset(TakeLine(script));
    // The letters may stand in any order among others, but only capitals count: "UB" is bold and
    // underlined, "b" is plain.
    const std::u16string style = TakeLine(script);
    result.Bold = style.find(u'B') != std::u16string::npos;
    result.Italic = style.find(u'I') != std::u16string::npos;
    result.Underline = style.find(u'U') != std::u16string::npos;
    result.Text = std::move(script);
    return result;
}

bool RecordedInputEndsSaver(std::int64_t& startTick, std::int64_t lastInput) {
    if (startTick > lastInput) {
        // Whole wraps at once: a damaged or very old input time cannot stall the poll.
        const std::uint64_t gap = static_cast<std::uint64_t>(startTick) - static_cast<std::uint64_t>(lastInput);
        // The division rounds up: a gap of 1 to kTickWrap moves the start back one wrap, kTickWrap
        // + 1 moves it two. Unsigned arithmetic avoids signed overflow, and the caller keeps the
        // moved start for its next call.
        startTick = static_cast<std::int64_t>(static_cast<std::uint64_t>(startTick) -
                                              ((gap + kTickWrap - 1) / kTickWrap) * kTickWrap);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lastInput) - static_cast<std::uint64_t>(startTick)) >=
           kSaverInputGrace;
}

bool SaverRestartTooSoon(std::optional<std::uint32_t> lastEnd, std::uint32_t now) {
    if (!lastEnd)
        return false;
    // The distance on the tick's circle: an end just before the wrap and a request just after it are close.
    const std::uint32_t forward = now - *lastEnd;
    const std::uint32_t backward = *lastEnd - now;
    // An end 300 ticks before the wrap and a request 200 after it give forward = 500, so the
    // request is too soon; exactly kSaverRestartPause apart is not.
    return std::min(forward, backward) < kSaverRestartPause;
}

// A default TRectI is invalid, so it can seed a running union without pulling the result towards
// the origin. A rectangle of zero width or height is valid and does count.
TRectI UnionRects(const TRectI& a, const TRectI& b) {
    const auto valid = [](const TRectI& r) { return r.Right >= r.Left && r.Bottom >= r.Top; };
    if (valid(a) && valid(b))
        return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
    if (valid(a))
        return a;
    return b;
}

TCameraPose CameraSwing(double t, double sceneDepth) {
    t = std::clamp(t, 0.0, 1.0);
    const double rise = 1 - std::abs(2 * t - 1);
    TCameraPose pose;
    pose.Distance = rise * rise * 3 * sceneDepth;
    // Both branches give 270 degrees and the same speed at t = 0.5, so the swing has no jerk in
    // the middle; t = 1 gives 2160 * 0.25 = 540.
    pose.Angle = t <= 0.5 ? 2160 * t * t / 2 : 2160 * (t - t * t / 2 - 0.25);
    return pose;
}

std::u16string TerminateTextLines(std::u16string text) {
    if (text.empty() || text.back() != kCR)
        text += kCR;
    return text;
}

std::u16string BoundDemoText(std::u16string_view text) {
    std::u16string bounded;
    for (std::size_t lines = 0; !text.empty() && lines < kMaxDemoTextLines; ++lines) {
        const std::size_t end = text.find(kCR);
        std::u16string_view line = text.substr(0, end);
        if (line.size() > kMaxDemoTextColumns) {
            line = line.substr(0, kMaxDemoTextColumns);
            // A high surrogate in the last kept place would lose its other half, so it is dropped
            // and the line keeps one unit less.
            if (line.back() >= 0xD800 && line.back() <= 0xDBFF)
                line.remove_suffix(1);
        }
        bounded += line;
        if (end == std::u16string_view::npos)
            break;
        bounded += kCR;
        text.remove_prefix(end + 1);
    }
    return bounded;
}

TTextMeasure MeasureText(std::u16string_view text, const std::function<double(char16_t)>& advance) {
    TTextMeasure m;
    double width = 0;
    for (const char16_t c : text) {
        // A width reaches MaxWidth only at its CR, while the characters of an open last line still
        // enter CharCount: "ab c", CR, "d" gives LineCount 1 and CharCount 4.
        if (c == kCR) {
            m.LineCount += 1;
            m.MaxWidth = std::max(m.MaxWidth, width);
            width = 0;
            continue;
        }
        width += advance(c);
        if (c != u' ')
            ++m.CharCount;
    }
    return m;
}

double NextScrollPosition(double position, double elapsedMs, double durationMs, double length) {
    const double target = durationMs > 0 ? elapsedMs / durationMs * length : length;
    // The lower bound keeps the scroll moving forward even when the target lies behind; the upper
    // one spreads a late frame's jump over several. Position 2 with target 5 gives 3. The result
    // may pass length.
    return position + std::clamp(target - position, 0.01, 1.0);
}

}  // namespace tavorin
