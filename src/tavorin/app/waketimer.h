// Waking the computer for the next reminder: one waitable timer, armed with the resume flag at the instant (UTC)
// of the next reminder of the planned list, and the calls to the system behind a seam, since no test machine can
// be put to sleep.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include "base/datetime.h"
#include "handles.h"
#include "reminders/reminderlist.h"

namespace tavorin {

// The system's side. Tests put a recorder in its place (SetWakeTimerCalls).
class TWakeTimerCalls {
  public:
    virtual ~TWakeTimerCalls() = default;
    // Arms the timer at an absolute instant, FILETIME steps of UTC, to wake the computer. False when it is not
    // armed; `wakes` false when it is armed but the system cannot wake for it (ERROR_NOT_SUPPORTED).
    virtual bool Arm(std::int64_t utcSteps, bool& wakes) = 0;
    virtual void Cancel() = 0;
    // A reminder is shown: after a wake by the timer the system keeps the display off and goes back to sleep soon
    // unless told that the user is wanted.
    virtual void ReminderShown() = 0;
};

// CreateWaitableTimer / SetWaitableTimer with the resume flag; the timer is made at the first arming and closed with
// this object, which ends it (a clock that is not running cannot show what it would wake for).
class TSystemWakeTimer final : public TWakeTimerCalls {
  public:
    bool Arm(std::int64_t utcSteps, bool& wakes) override;
    void Cancel() override;
    void ReminderShown() override;
    // The timer itself, for tests that wait on it; null before the first arming.
    HANDLE Handle() const { return timer_.get(); }

  private:
    win::UniqueKernelHandle timer_;
};

// Replaces the system's calls of every TReminderWake; null puts them back.
void SetWakeTimerCalls(TWakeTimerCalls* calls);

// What the main window keeps: the choice, and the instant the timer is armed at, so a plan that leaves the next
// reminder where it was calls nothing (the once-a-second work follows the list too). A failed arming is not retried
// for the same instant and never said: reminders go on without waking.
class TReminderWake {
  public:
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // Arms the timer at the next reminder after `now` (local) while enabled, else cancels it (once).
    void Follow(const TReminderList& list, TDateTime now, const TZoneOffsetAt& offsetAt);
    void ReminderShown();
    // The instant last handed to the system, FILETIME steps of UTC (also when it refused it); nothing while
    // cancelled.
    std::optional<std::int64_t> Armed() const { return armed_; }
    // False after the system refused to arm or to wake for the armed instant.
    bool Wakes() const { return wakes_; }

  private:
    TWakeTimerCalls& Calls();

    TSystemWakeTimer system_;
    bool enabled_ = false;
    bool cancelled_ = true;  // nothing armed yet
    std::optional<std::int64_t> armed_;
    bool wakes_ = true;
};

}  // namespace tavorin
