// The automatic shut-down: the idle check run once a second, the values of its options page, and the answers to
// the system's suspend and end-of-logon queries while reminders are pending.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "power/poweractions.h"

namespace tavorin {

struct TSettingsStore;

// What the check needs from the program around it.
class TAutoShutdownHost {
  public:
    virtual ~TAutoShutdownHost() = default;
    // The tick of the last recorded input; nothing when no input is recorded (the shared block is missing), in
    // which case the idle time is unknown and the check never acts.
    virtual std::optional<std::int64_t> LastInputTime() = 0;
    virtual std::uint32_t CurrentTick() = 0;
    virtual bool ClockEnabled() = 0;
    virtual void SetClockEnabled(bool enabled) = 0;
    virtual bool ExecutePowerAction(TPowerAction action, bool askApplications) = 0;
    virtual void ResetLastInputTime() = 0;
};

// Runs the chosen action once the idle time has reached the limit. The clock is disabled meanwhile, so its
// ticker cannot start the check again from a message loop the action runs; the idle time is reset afterwards,
// so a failed or refused action simply starts the countdown again. Without a recorded input time nothing runs:
// the idle time would read as the whole uptime. True when the action was attempted.
bool CheckAutoShutdown(const TSettingsStore& settings, TAutoShutdownHost& host);
// The action itself, as CheckAutoShutdown runs it once the limit is reached.
void RunAutoShutdownAction(const TSettingsStore& settings, TAutoShutdownHost& host);

// The options page's values: the action index, the request check and the limit as hours and minutes.
struct TShutdownPageValues {
    int action = 0;
    bool requestPermissions = true;
    std::int64_t hours = 1;
    std::int64_t minutes = 0;
};

TShutdownPageValues LoadShutdownPageValues(const TSettingsStore& settings);
// The limit is clamped to 1 .. 71580 minutes; an action outside the list counts as nothing.
void StoreShutdownPageValues(const TShutdownPageValues& values, TSettingsStore& settings);

struct THoursMinutes {
    std::int64_t hours;
    std::int64_t minutes;
    friend bool operator==(const THoursMinutes&, const THoursMinutes&) = default;
};
// The total of both fields in minutes, clamped to 1 .. 71580, as whole hours and the minutes left over. Values
// so large that the total overflows count as the largest.
THoursMinutes NormalizeInactivityValues(std::int64_t hours, std::int64_t minutes);

// The system's queries.
constexpr std::intptr_t kBroadcastQueryDeny = 0x424D5144;
constexpr std::uint32_t kPbtApmQuerySuspend = 0;
constexpr std::uint32_t kPbtApmSuspend = 4;
constexpr std::uint32_t kPbtApmResumeCritical = 6;
constexpr std::uint32_t kPbtApmResumeSuspend = 7;
constexpr std::uint32_t kPbtApmResumeStandBy = 8;
constexpr std::uint32_t kPbtApmResumeAutomatic = 18;

enum class TSessionQuery { Suspend, EndSession };

class TSessionQueryHost {
  public:
    virtual ~TSessionQueryHost() = default;
    virtual void EndScrSaver() = 0;
    virtual void PlanRemindersFromNow() = 0;
    // After a resume: by default PlanRemindersFromNow; the program first shows what fell due while it slept.
    virtual void RemindersResumed() { PlanRemindersFromNow(); }
    // Before the computer may be suspended: keep how far the reminders have been checked.
    virtual void KeepReminderMark() {}
    virtual void ResetLastInputTime() = 0;
    virtual bool ShowWarning() = 0;
    virtual bool RemindersPending() = 0;
    // Asks the user; true for Yes (also the automatic answer after the time-out).
    virtual bool AskQuestion(TSessionQuery query) = 0;
};

// WM_POWERBROADCAST: 1, or the deny code when the user refuses the suspension. The query and the suspension itself
// keep the reminder mark; the resume events hand over to RemindersResumed.
std::intptr_t AnswerPowerBroadcast(std::uint32_t event, TSessionQueryHost& host);
// WM_QUERYENDSESSION: 1 to agree, 0 when the user refuses.
std::intptr_t AnswerQueryEndSession(TSessionQueryHost& host);

// The question's text in the ANSI code page, around the first reminder's date-time text (already in that code
// page).
std::string BuildSessionQuestion(TSessionQuery query, std::string_view ansiDateTimeText);

}  // namespace tavorin
