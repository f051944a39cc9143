// Arithmetic and texts of the main clock window: snapping to screen edges, the layout of its controls, the
// rainbow's step and the error report's mail link.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reminders/clockjump.h"

namespace tavorin {

constexpr int kSnapDistance = 8;

// One axis of a window being dragged: an edge within the snap distance of the area's edge jumps onto it, the
// near edge first.
int SnapToEdges(int position, int size, int areaStart, int areaEnd, int distance = kSnapDistance);

// The rainbow's next phase (one step back, wrapping) and level (one step on every third phase, wrapping).
void StepRainbow(int& phase, int& level);

// The rainbow moves at the rate a 1 ms window timer gets on a default Windows system (one step a 15.625 ms clock
// tick) on every system: Wine runs such a timer every millisecond, and Windows with a finer clock every 10 ms.
constexpr int kRainbowStepsPerSecond = 64;
// What the rainbow's timer asks for: just under one step, so that a timer that fires when asked rarely finds no
// step due; Windows runs it on every 15.625 ms tick, as it would a 1 ms one.
constexpr unsigned kRainbowTimerMs = 15;
// More steps due than this at one tick means the timer was held up (a busy or blocked thread); like a window
// timer, whose missed ticks are lost, the rainbow then takes one step and goes on from there.
constexpr int kRainbowMostStepsATick = 4;

// The millisecond tick the rainbow's steps are counted by; an empty function restores the default (a steady
// clock).
void SetRainbowTickSource(TTickSource source);

// Counts the rainbow's steps by the tick source rather than by the timer's firings.
class TRainbowPace {
  public:
    // Counting starts now.
    void Restart();
    // The steps that fell due since the last call (after Restart, the first comes half a step in, so that a
    // tick count as coarse as the timer, as on Windows, still gives one step a tick).
    int StepsDue();

  private:
    std::uint32_t FStart = 0;
    // Steps taken since FStart, which moves on by a second at a time to stay clear of the tick count's wrap.
    int FTaken = 0;
};

// "mailto:" link to the address with the subject and body percent-encoded (UTF-8), so that no text in them can
// add fields or change the recipient.
std::u16string MailLink(std::u16string_view address, std::u16string_view subject, std::u16string_view body);
// The error handler's question for the application's title.
std::u16string ErrorReportQuestion(std::u16string_view title);

}  // namespace tavorin
