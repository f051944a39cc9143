// The automatic shut-down's check, page values and query answers.
#include "power/autoshutdown.h"

#include <algorithm>
#include <limits>

#include "base/ticks.h"
#include "settings/settingsstore.h"

namespace tavorin {

namespace {

// Runs the power action once the idle limit is reached, converts that limit between stored
// milliseconds and the page's hours and minutes, and answers the system's suspend and end-session
// queries. Both conversions from page fields go through ClampedTotalMinutes, so the normalised
// fields and the stored limit agree. Both queries replan the reminders before testing whether one
// is pending.
constexpr std::int64_t kMsPerHour = 3600000;
constexpr std::int64_t kMsPerMinute = 60000;
constexpr std::int64_t kMinMinutes = kMinInactivityLimit / kMsPerMinute;
constexpr std::int64_t kMaxMinutes = kMaxInactivityLimit / kMsPerMinute;

// hours × 60 + minutes, clamped to the minutes' range without overflowing on the way.
std::int64_t ClampedTotalMinutes(std::int64_t hours, std::int64_t minutes) {
    // Anything beyond these bounds lies outside the range whatever the other field holds.
    constexpr std::int64_t kBound = std::numeric_limits<std::int64_t>::max() / 120;
    // With each field held to 1/120 of the 64-bit maximum, hours * 60 reaches at most half of it,
    // which leaves ample room for the minutes.
    hours = std::clamp(hours, -kBound, kBound);
    minutes = std::clamp(minutes, -kBound, kBound);
    return std::clamp(hours * 60 + minutes, kMinMinutes, kMaxMinutes);
}

}  // namespace

bool CheckAutoShutdown(const TSettingsStore& settings, TAutoShutdownHost& host) {
    if (settings.ShutdownAction == paNothing)
        return false;
    const std::optional<std::int64_t> lastInput = host.LastInputTime();
    if (!lastInput)
        return false;
    const std::int64_t idle = IdleMilliseconds(*lastInput, host.CurrentTick());
    if (idle < settings.InactivityLimit)
        return false;
    RunAutoShutdownAction(settings, host);
    return true;
}

void RunAutoShutdownAction(const TSettingsStore& settings, TAutoShutdownHost& host) {
    const bool wasEnabled = host.ClockEnabled();
    host.SetClockEnabled(false);
    host.ExecutePowerAction(static_cast<TPowerAction>(settings.ShutdownAction), settings.RequestPermissions);
    host.ResetLastInputTime();
    host.SetClockEnabled(wasEnabled);
}

TShutdownPageValues LoadShutdownPageValues(const TSettingsStore& settings) {
    TShutdownPageValues v;
    v.action = settings.ShutdownAction;
    v.requestPermissions = settings.RequestPermissions;
    // A damaged file's limit shows as the nearest one the page can hold.
    const std::int64_t limit = std::clamp(settings.InactivityLimit, kMinInactivityLimit, kMaxInactivityLimit);
    // A limit of 5430000 ms gives 1 hour, and the remaining 1830000 ms give 30 minutes. The last
    // 30 seconds are dropped, so storing the page again saves 5400000 ms.
    v.hours = limit / kMsPerHour;
    v.minutes = (limit % kMsPerHour) / kMsPerMinute;
    return v;
}

void StoreShutdownPageValues(const TShutdownPageValues& values, TSettingsStore& settings) {
    // The range is tested before narrowing to a byte; otherwise 257 would be stored as action 1.
    settings.ShutdownAction =
        values.action >= 0 && values.action < kPowerActionCount ? static_cast<std::uint8_t>(values.action) : 0;
    settings.RequestPermissions = values.requestPermissions;
    settings.InactivityLimit = ClampedTotalMinutes(values.hours, values.minutes) * kMsPerMinute;
}

THoursMinutes NormalizeInactivityValues(std::int64_t hours, std::int64_t minutes) {
    const std::int64_t total = ClampedTotalMinutes(hours, minutes);
    // 1 hour and 90 minutes total 150 and come back as 2 and 30; two zeros are raised to 1 minute
    // and come back as 0 and 1.
    return {total / 60, total % 60};
}

std::intptr_t AnswerPowerBroadcast(std::uint32_t event, TSessionQueryHost& host) {
    switch (event) {
        case kPbtApmQuerySuspend:
            host.EndScrSaver();
            host.PlanRemindersFromNow();
            host.KeepReminderMark();
            if (host.ShowWarning() && host.RemindersPending() && !host.AskQuestion(TSessionQuery::Suspend))
                return kBroadcastQueryDeny;
            return 1;
        case kPbtApmSuspend:
            host.KeepReminderMark();
            return 1;
        case kPbtApmResumeCritical:
        case kPbtApmResumeSuspend:
        case kPbtApmResumeStandBy:
        case kPbtApmResumeAutomatic:
            host.ResetLastInputTime();
            host.RemindersResumed();
            return 1;
        default:
            return 1;
    }
}

std::intptr_t AnswerQueryEndSession(TSessionQueryHost& host) {
    host.EndScrSaver();
    host.PlanRemindersFromNow();
    // The same tests as for a suspension, but a refusal here is 0 and not the broadcast deny code.
    if (host.ShowWarning() && host.RemindersPending() && !host.AskQuestion(TSessionQuery::EndSession))
        return 0;
    return 1;
}

std::string BuildSessionQuestion(TSessionQuery query, std::string_view ansiDateTimeText) {
    const bool suspend = query == TSessionQuery::Suspend;
    std::string text = suspend ? "There are some reminders have not been activated."
                               : "There are some reminders have not been showed.";
    text += "\r\n";
    text += suspend ? "The first reminder will be activated at " : "The first reminder will be showed at ";
    text += "\r\n";
    text += ansiDateTimeText;
    text += "\r\n";
    text += suspend ? "Are you sure you want to suspend your computer?" : "Are you sure you want to end this session?";
    text += "\r\n\r\nTavorin will automatically answer YES after 30 seconds!";
    return text;
}

}  // namespace tavorin
