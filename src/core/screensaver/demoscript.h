// The saver's portable rules: the script file and demo scripts, the saver's timing rules, and the small
// arithmetic of the demos and the text effects.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// ---- scripts ----

// The script played when the file gives none: a rotating banner in the "Zorvo_Script" face.
std::u16string BuiltInScript();

// The scripts of a decoded "SCRTEXT.TXT" (empty for a missing or unreadable file). Each line loses a "//"
// comment and its trailing blanks and tabs; trailing empty lines go; a line of exactly ";;" ends a script (empty
// scripts stay); every other line joins the current script followed by CR. Nothing left gives the built-in script.
std::vector<std::u16string> SplitScrTexts(std::u16string_view fileText);

// A demo script's header and text. The header lines are the effect kind, the font face, the character set and
// the style letters; a missing line reads as empty.
struct TDemoScript {
    bool Scroll = false;  // "SCROLLTEXT" in any case; anything else rotates
    std::u16string FontName;
    int Charset = 1;  // a line that is no number from 0 to 255 gives the default set, 1
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::u16string Text;  // the rest, lines ended by CR
};
// LF characters are dropped everywhere before the lines are taken.
TDemoScript ParseDemoScript(std::u16string_view script);

// ---- saver timing ----

// Input recorded at least this long after the scene started ends the saver; earlier input is the saver's own
// appearance on screen.
inline constexpr std::int64_t kSaverInputGrace = 500;
// A start request this soon after the last end is the same request once more.
inline constexpr std::int64_t kSaverRestartPause = 1000;

// The stop rule of the poll: startTick is moved back by whole wraps of the 32-bit tick until it is no later than
// the last input, then the input ends the saver when it lies kSaverInputGrace or more after the start.
bool RecordedInputEndsSaver(std::int64_t& startTick, std::int64_t lastInput);
// True when now lies within kSaverRestartPause of the last end, on either side and across the tick's wrap.
// No last end (a saver has not yet run) never blocks.
bool SaverRestartTooSoon(std::optional<std::uint32_t> lastEnd, std::uint32_t now);

// ---- demos ----

// A window rectangle, valid when right >= left and bottom >= top.
struct TRectI {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;
};
inline bool operator==(const TRectI& a, const TRectI& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
// Both valid: the smallest rectangle holding both; one valid: that one; none: b.
TRectI UnionRects(const TRectI& a, const TRectI& b);

struct TCameraPose {
    double Angle = 0;     // degrees about the vertical axis
    double Distance = 0;  // further away than the garden view's eye
};
// t in 0..1 (clamped): the angle eases from 0 to 540 degrees; the distance rises to 3 x sceneDepth at the middle
// and falls back to 0.
TCameraPose CameraSwing(double t, double sceneDepth);

// ---- text effects ----

// Every line of a text ends with CR: an empty text or one whose last line is open gets one appended.
std::u16string TerminateTextLines(std::u16string text);

// A text effect takes at most this many lines of at most this many characters: the block is scaled to the
// screen, so more could not be read there, and each frame would only take longer to draw.
constexpr std::size_t kMaxDemoTextLines = 200;
constexpr std::size_t kMaxDemoTextColumns = 200;
// The first kMaxDemoTextLines CR-separated lines, each cut to kMaxDemoTextColumns code units (never between
// the halves of a surrogate pair).
std::u16string BoundDemoText(std::u16string_view text);

struct TTextMeasure {
    double MaxWidth = 0;  // widest line in glyph units
    double LineCount = 0;
    std::int32_t CharCount = 0;  // characters that are neither CR nor blank
};
// Widths are the sums of the characters' advances; text lines end with CR (a last open line is not counted).
TTextMeasure MeasureText(std::u16string_view text, const std::function<double(char16_t)>& advance);

// The scroll's next position: the time-based target (elapsed / duration of the whole length), approached by at
// least 0.01 and at most 1 per frame. A duration of 0 (no counted characters) moves at the most per frame.
double NextScrollPosition(double position, double elapsedMs, double durationMs, double length);

}  // namespace tavorin
