// The countdown notice before the automatic shut-down.
#include "power/shutdowncountdown.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/ticks.h"
#include "settings/settingsstore.h"

namespace tavorin {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;

std::u16string_view ActionPhrase(TPowerAction action) {
    switch (action) {
        case paTurnOff:
            return u"turn off the computer";
        case paRestart:
            return u"restart the computer";
        case paLogOff:
            return u"log off the user";
        case paSwitchUser:
            return u"switch the user";
        case paStandBy:
            return u"put the computer on stand by";
        case paHibernate:
            return u"hibernate the computer";
        default:
            return {};
    }
}

}  // namespace

// Shorter than a second would show nothing before acting.
TShutdownCountdown::TShutdownCountdown(std::int64_t lengthMs) : lengthMs_(std::max(lengthMs, kMsPerSecond)) {}

TCountdownStep TShutdownCountdown::Step(const TSettingsStore& settings, bool warn, TShutdownNoticeHost& host) {
    const std::optional<std::int64_t> lastInput = host.LastInputTime();
    const std::uint32_t tick = host.CurrentTick();
    // Input since the notice came up (or a reset: a resume, the saver's start) ends it; the idle count runs from
    // that input, so the notice comes back only after a full idle period.
    if (counting_ && lastInput != inputAtStart_) {
        Stop(host);
        return TCountdownStep::Stopped;
    }
    const auto action = static_cast<TPowerAction>(settings.ShutdownAction);
    if (!warn || !host.ActionAvailable(action)) {
        const bool wasCounting = counting_;
        if (counting_)
            Stop(host);
        if (CheckAutoShutdown(settings, host))
            return TCountdownStep::Acted;
        return wasCounting ? TCountdownStep::Stopped : TCountdownStep::Idle;
    }
    // The limit may have changed since the notice came up (the options dialog): it stands only while reached.
    const bool reached =
        action != paNothing && lastInput && IdleMilliseconds(*lastInput, tick) >= settings.InactivityLimit;
    if (!reached) {
        if (!counting_)
            return TCountdownStep::Idle;
        Stop(host);
        return TCountdownStep::Stopped;
    }
    // Another action chosen meanwhile is announced afresh: the user gets the full time for what will happen.
    if (!counting_ || action != action_) {
        counting_ = true;
        startTick_ = tick;
        inputAtStart_ = *lastInput;
        action_ = action;
    }
    const std::int64_t elapsed = IdleMilliseconds(startTick_, tick);
    if (elapsed >= lengthMs_) {
        Stop(host);
        RunAutoShutdownAction(settings, host);
        return TCountdownStep::Acted;
    }
    host.ShowShutdownNotice(action_, static_cast<int>((lengthMs_ - elapsed + kMsPerSecond - 1) / kMsPerSecond));
    return TCountdownStep::Counting;
}

void TShutdownCountdown::Cancel(TShutdownNoticeHost& host) {
    // A click that was queued while a step ended the countdown has nothing left to cancel.
    if (!counting_)
        return;
    Stop(host);
    host.ResetLastInputTime();
}

void TShutdownCountdown::Withdraw(TShutdownNoticeHost& host) {
    if (counting_)
        Stop(host);
}

void TShutdownCountdown::Stop(TShutdownNoticeHost& host) {
    counting_ = false;
    host.HideShutdownNotice();
}

std::u16string ShutdownNoticeText(TPowerAction action, int secondsLeft) {
    const std::u16string_view phrase = ActionPhrase(action);
    if (phrase.empty())
        return {};
    std::u16string text = u"Tavorin will ";
    text += phrase;
    text += u" in ";
    for (char c : std::to_string(secondsLeft))
        text += static_cast<char16_t>(c);
    text += secondsLeft == 1 ? u" second." : u" seconds.";
    return text;
}

}  // namespace tavorin
