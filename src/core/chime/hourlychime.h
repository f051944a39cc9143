// The hourly chime's decision, tick by tick: whether the wall clock reached a full hour since the last tick, and
// whether that hour may sound (the quiet hours). What else keeps it silent (a full-screen program, the saver, a
// reminder window, music) is the window's to ask.
#pragma once

#include <cstdint>
#include <optional>

#include "base/datetime.h"

namespace tavorin {

struct TChimeChoices {
    static constexpr int kDefaultQuietFrom = 22;
    static constexpr int kDefaultQuietTo = 7;

    bool On = false;
    // Quiet from the full hour QuietFrom up to, not including, the full hour QuietTo (wrapping past midnight);
    // equal hours: never quiet.
    int QuietFrom = kDefaultQuietFrom;
    int QuietTo = kDefaultQuietTo;
};

// An hour of the day as stored (0..23); anything else reads as the fallback.
int ChimeHourOrDefault(std::int64_t stored, int fallback);
// True when the full hour `hour` (0..23) falls in the quiet hours.
bool IsQuietHour(const TChimeChoices& choices, int hour);

// Fed with the local time of every once-a-second tick (ticks may be late or skipped under load).
//
// A tick chimes when a full hour of the local clock lies after the previous tick's reading and not after its
// own, at most a minute back, not in the quiet hours, and not the hour chimed last. Only the latest such hour
// counts, so a skipped hour of daylight saving (02:00 -> 03:00) chimes once, at 03:00; the repeated hour of its
// end is reached by the clock going back, which crosses no full hour, and its 02:00 is the hour chimed already.
// An hour longer than a minute past (a resume, the clock set forward) stays silent, and so does the first tick
// seen: a clock started at 10:00:20 did not see the hour come.
class THourlyChime {
  public:
    // Gives the decision for this tick and remembers its reading.
    bool IsChimeTick(TDateTime local, const TChimeChoices& choices);

  private:
    std::optional<std::int64_t> previous_;    // the previous tick, local milliseconds
    std::optional<std::int64_t> lastChimed_;  // the full hour chimed last, local milliseconds
};

}  // namespace tavorin
