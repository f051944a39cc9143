// The notice before the automatic shut-down: once the idle time reaches the limit, a countdown (a minute) is
// shown instead of acting at once. Any recorded input, or the user's Cancel, stops it and the idle count starts
// again; left alone it ends in the same action, on the same path, as the shut-down without a notice.
#pragma once

#include <cstdint>
#include <string>

#include "power/autoshutdown.h"

namespace tavorin {

constexpr std::int64_t kShutdownNoticeMs = 60000;

// The shut-down's view of the program, with the notice window.
class TShutdownNoticeHost : public TAutoShutdownHost {
  public:
    // Shows the notice naming the action, or brings a shown one up to date; called at every step of the
    // countdown, so a host redraws only what changed.
    virtual void ShowShutdownNotice(TPowerAction action, int secondsLeft) = 0;
    virtual void HideShutdownNotice() = 0;
    // An action the system does not offer is not announced: it fails at once, as without the notice.
    virtual bool ActionAvailable(TPowerAction) { return true; }
};

enum class TCountdownStep {
    Idle,      // nothing shown, nothing done
    Counting,  // the notice is up
    Stopped,   // the notice went: input, a longer limit, the action "Nothing"
    Acted,     // the action was attempted (also when the choice to warn is off)
};

// Measured in ticks from the step that showed the notice, never by counting steps: steps that come late (a busy
// machine) or often do not shorten or lengthen it, and the wall clock (set by the user, daylight saving) plays
// no part.
class TShutdownCountdown {
  public:
    explicit TShutdownCountdown(std::int64_t lengthMs = kShutdownNoticeMs);

    // The once-a-second step, in place of CheckAutoShutdown. With `warn` off it is CheckAutoShutdown.
    TCountdownStep Step(const TSettingsStore& settings, bool warn, TShutdownNoticeHost& host);
    // The user's Cancel (the button, Escape, the close box): the notice goes and the idle count starts again, so
    // the action waits for a new full idle period.
    void Cancel(TShutdownNoticeHost& host);
    // The program's own work takes over (the options dialog, the date/time bar being adjusted; the steps pause
    // meanwhile): the notice goes without touching the idle count, so a limit still reached afterwards shows a
    // new, full countdown.
    void Withdraw(TShutdownNoticeHost& host);

    bool Counting() const { return counting_; }
    std::int64_t LengthMs() const { return lengthMs_; }

  private:
    void Stop(TShutdownNoticeHost& host);

    std::int64_t lengthMs_;
    bool counting_ = false;
    std::int64_t startTick_ = 0;     // the tick of the step that showed the notice
    std::int64_t inputAtStart_ = 0;  // the last input time then; any other value is newer input
    TPowerAction action_ = paNothing;
};

// "Tavorin will turn off the computer in 60 seconds." for the action and the seconds left; empty for nothing.
std::u16string ShutdownNoticeText(TPowerAction action, int secondsLeft);

}  // namespace tavorin
