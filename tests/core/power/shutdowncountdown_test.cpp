// The countdown notice before the automatic shut-down, driven by a tick the test moves: each case is a script of
// steps, input, the user's Cancel and changed choices, and the host's log of what the user saw and what ran.
#include "power/shutdowncountdown.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settingsstore.h"

namespace tavorin {
namespace {

class TFakeNoticeHost : public TShutdownNoticeHost {
  public:
    std::optional<std::int64_t> lastInput = 0;
    std::uint32_t tick = 0;
    bool clockEnabled = true;
    bool noticeShown = false;
    bool available = true;
    std::vector<std::string> log;

    std::optional<std::int64_t> LastInputTime() override { return lastInput; }
    std::uint32_t CurrentTick() override { return tick; }
    bool ClockEnabled() override { return clockEnabled; }
    void SetClockEnabled(bool enabled) override { clockEnabled = enabled; }
    bool ExecutePowerAction(TPowerAction action, bool ask) override {
        EXPECT_FALSE(clockEnabled) << "the ticker runs while the action is under way";
        EXPECT_FALSE(noticeShown) << "the notice is still up while the action runs";
        log.push_back("action " + std::to_string(action) + (ask ? " ask" : " force"));
        return true;
    }
    void ResetLastInputTime() override {
        lastInput = tick;
        log.push_back("reset");
    }
    void ShowShutdownNotice(TPowerAction action, int secondsLeft) override {
        noticeShown = true;
        log.push_back("show " + std::to_string(action) + " " + std::to_string(secondsLeft));
    }
    void HideShutdownNotice() override {
        EXPECT_TRUE(noticeShown) << "hidden without being shown";
        noticeShown = false;
        log.push_back("hide");
    }
    bool ActionAvailable(TPowerAction) override { return available; }
};

enum TOp { Step, Input, Cancel, Withdraw, Limit, Action, Warn };

struct TEvent {
    std::uint32_t tick;
    TOp op;
    std::int64_t value = 0;
};

struct TCase {
    const char* name;
    std::optional<std::int64_t> lastInput;
    std::vector<TEvent> events;
    std::vector<std::string> log;
    bool available = true;
};

constexpr std::uint32_t kWrap = 0xFFFFFFFFu;

// A limit of one minute, "Turn off the computer", permissions requested, the warning on, the last input at tick 0
// unless the case says otherwise. The wall clock is no input of the countdown at all: only ticks are.
const TCase kCases[] = {
    {"LeftAloneItCountsAMinuteThenActsOnce",
     0,
     {{59999, Step}, {60000, Step}, {61000, Step}, {61500, Step}, {119999, Step}, {120000, Step}, {121000, Step}},
     {"show 1 60", "show 1 59", "show 1 59", "show 1 1", "hide", "action 1 ask", "reset"}},
    {"InputDuringTheCountdownStopsItAndANewFullIdlePeriodIsNeeded",
     0,
     {{60000, Step}, {90000, Input}, {90500, Step}, {149999, Step}, {150000, Step}},
     {"show 1 60", "hide", "show 1 60"}},
    {"CancelStopsItAndTheIdleCountStartsAgainFromThen",
     0,
     {{60000, Step}, {70000, Cancel}, {71000, Step}, {129999, Step}, {130000, Step}},
     {"show 1 60", "hide", "reset", "show 1 60"}},
    {"ACancelQueuedAfterTheEndCancelsNothing",
     0,
     {{60000, Step}, {120000, Step}, {120100, Cancel}, {121000, Step}},
     {"show 1 60", "hide", "action 1 ask", "reset"}},
    {"ALimitRaisedMeanwhileTakesTheNoticeAway",
     0,
     {{60000, Step}, {61000, Limit, 120000}, {61000, Step}, {119999, Step}, {120000, Step}},
     {"show 1 60", "hide", "show 1 60"}},
    {"ALimitLoweredShowsTheNoticeEarlier",
     0,
     {{30000, Limit, 20000}, {30000, Step}, {89999, Step}, {90000, Step}},
     {"show 1 60", "show 1 1", "hide", "action 1 ask", "reset"}},
    {"TheActionNothingTakesTheNoticeAway",
     0,
     {{60000, Step}, {61000, Action, paNothing}, {61000, Step}, {500000, Step}},
     {"show 1 60", "hide"}},
    {"AnotherActionIsAnnouncedWithTheFullTime",
     0,
     {{60000, Step}, {70000, Action, paRestart}, {70000, Step}, {129999, Step}, {130000, Step}},
     {"show 1 60", "show 2 60", "show 2 1", "hide", "action 2 ask", "reset"}},
    {"WithTheWarningOffItActsAtTheLimitAsBefore",
     0,
     {{0, Warn, 0}, {59999, Step}, {60000, Step}, {61000, Step}},
     {"action 1 ask", "reset"}},
    {"TheWarningTurnedOffWhileCountingActsAtOnce",
     0,
     {{60000, Step}, {65000, Warn, 0}, {65000, Step}},
     {"show 1 60", "hide", "action 1 ask", "reset"}},
    {"WithdrawnItComesBackWithTheFullTimeWhileTheLimitStillHolds",
     0,
     {{60000, Step}, {70000, Withdraw}, {90000, Step}, {149999, Step}, {150000, Step}},
     {"show 1 60", "hide", "show 1 60", "show 1 1", "hide", "action 1 ask", "reset"}},
    // Steps held up (a busy machine, a long pump) count the time that passed; they never act early.
    {"LateStepsCountTheTicksThatPassed",
     0,
     {{60000, Step}, {65500, Step}, {119000, Step}, {400000, Step}},
     {"show 1 60", "show 1 55", "show 1 1", "hide", "action 1 ask", "reset"}},
    {"FrequentStepsDoNotShortenIt",
     0,
     {{60000, Step}, {60001, Step}, {60999, Step}, {61000, Step}, {119999, Step}, {119999, Step}},
     {"show 1 60", "show 1 60", "show 1 60", "show 1 59", "show 1 1", "show 1 1"}},
    // The 32-bit tick wraps between the last input and the notice, and again during the countdown.
    {"TheTickWrappingDuringTheCountdown",
     kWrap - 89999,
     {{kWrap - 29999, Step}, {29999, Step}, {30000, Step}},
     {"show 1 60", "show 1 1", "hide", "action 1 ask", "reset"}},
    // Without the shared block no idle time is known: no notice, no action.
    {"NoRecordedInputShowsNothing", std::nullopt, {{60000, Step}, {kWrap, Step}}, {}},
    // An action the system does not offer fails at once, as without the notice, and the count starts again.
    {"AnUnavailableActionIsNotAnnounced", 0, {{60000, Step}, {61000, Step}}, {"action 1 ask", "reset"}, false},
};

class ShutdownCountdown : public ::testing::TestWithParam<TCase> {};

TEST_P(ShutdownCountdown, Script) {
    const TCase& c = GetParam();
    TSettingsStore settings;
    settings.ShutdownAction = paTurnOff;
    settings.InactivityLimit = 60000;
    settings.RequestPermissions = true;
    bool warn = true;
    TFakeNoticeHost host;
    host.lastInput = c.lastInput;
    host.available = c.available;
    TShutdownCountdown countdown;
    for (const TEvent& e : c.events) {
        host.tick = e.tick;
        switch (e.op) {
            case Step:
                countdown.Step(settings, warn, host);
                break;
            case Input:
                host.lastInput = e.tick;
                break;
            case Cancel:
                countdown.Cancel(host);
                break;
            case Withdraw:
                countdown.Withdraw(host);
                break;
            case Limit:
                settings.InactivityLimit = e.value;
                break;
            case Action:
                settings.ShutdownAction = static_cast<std::uint8_t>(e.value);
                break;
            case Warn:
                warn = e.value != 0;
                break;
        }
        EXPECT_EQ(countdown.Counting(), host.noticeShown) << "at tick " << e.tick;
    }
    EXPECT_EQ(host.log, c.log);
    EXPECT_TRUE(host.clockEnabled);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ShutdownCountdown,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

// What each step reports, for the caller that follows the notice.
TEST(ShutdownCountdownSteps, ReportWhatHappened) {
    TSettingsStore settings;
    settings.ShutdownAction = paHibernate;
    settings.InactivityLimit = 60000;
    settings.RequestPermissions = false;
    TFakeNoticeHost host;
    TShutdownCountdown countdown(5000);
    host.tick = 1000;
    EXPECT_EQ(countdown.Step(settings, true, host), TCountdownStep::Idle);
    host.tick = 60000;
    EXPECT_EQ(countdown.Step(settings, true, host), TCountdownStep::Counting);
    host.lastInput = 61000;
    host.tick = 61000;
    EXPECT_EQ(countdown.Step(settings, true, host), TCountdownStep::Stopped);
    host.tick = 121000;
    EXPECT_EQ(countdown.Step(settings, true, host), TCountdownStep::Counting);
    host.tick = 126000;
    EXPECT_EQ(countdown.Step(settings, true, host), TCountdownStep::Acted);
    EXPECT_EQ(host.log, (std::vector<std::string>{"show 6 5", "hide", "show 6 5", "hide", "action 6 force", "reset"}));
}

// A length below a second would act without the notice ever being seen.
TEST(ShutdownCountdownSteps, TheLengthIsAtLeastASecond) {
    EXPECT_EQ(TShutdownCountdown(0).LengthMs(), 1000);
    EXPECT_EQ(TShutdownCountdown(-5).LengthMs(), 1000);
    EXPECT_EQ(TShutdownCountdown().LengthMs(), 60000);
}

TEST(ShutdownNoticeText, NamesTheChosenActionAndTheSecondsLeft) {
    struct Case {
        TPowerAction action;
        int seconds;
        const char16_t* text;
    } cases[] = {
        {paTurnOff, 60, u"Tavorin will turn off the computer in 60 seconds."},
        {paRestart, 59, u"Tavorin will restart the computer in 59 seconds."},
        {paLogOff, 2, u"Tavorin will log off the user in 2 seconds."},
        {paSwitchUser, 1, u"Tavorin will switch the user in 1 second."},
        {paStandBy, 10, u"Tavorin will put the computer on stand by in 10 seconds."},
        {paHibernate, 60, u"Tavorin will hibernate the computer in 60 seconds."},
        {paNothing, 60, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShutdownNoticeText(c.action, c.seconds), c.text) << int(c.action) << " " << c.seconds;
}

}  // namespace
}  // namespace tavorin
