// The automatic shut-down driven by a controllable tick, its page values and the answers to the system's queries.
#include "power/autoshutdown.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settingsstore.h"

namespace tavorin {
namespace {

// A clock whose tick the test moves; the last input is a stored tick as the shared block keeps it.
class TFakeShutdownHost : public TAutoShutdownHost {
  public:
    // Empty means that no input was recorded, which differs from 0, an input at tick 0.
    std::optional<std::int64_t> lastInput = 0;
    // Milliseconds in 32 bits, so the count wraps to 0 after about 49.7 days.
    std::uint32_t tick = 0;
    bool clockEnabled = true;
    // Calls in the order they came. Tests compare the whole list, so an extra, missing or
    // reordered call fails.
    std::vector<std::string> log;

    std::optional<std::int64_t> LastInputTime() override { return lastInput; }
    std::uint32_t CurrentTick() override { return tick; }
    bool ClockEnabled() override { return clockEnabled; }
    // Logs the call even when the state does not change, which lets a test see a disabled clock
    // being set to off again.
    void SetClockEnabled(bool enabled) override {
        clockEnabled = enabled;
        log.push_back(enabled ? "clock on" : "clock off");
    }
    // Returns false every time, yet the tests still expect the reset, the restored clock and a
    // true result from CheckAutoShutdown. A failed action therefore does not skip the clean-up.
    bool ExecutePowerAction(TPowerAction action, bool ask) override {
        EXPECT_FALSE(clockEnabled) << "the ticker runs while the action is under way";
        log.push_back("action " + std::to_string(action) + (ask ? " ask" : " force"));
        return false;
    }
    // Moves the last input to the present tick, which makes the idle time 0 and starts a new
    // countdown.
    void ResetLastInputTime() override {
        lastInput = tick;
        log.push_back("reset");
    }
};

class AutoShutdown : public ::testing::Test {
  protected:
    void SetUp() override {
        settings_.ShutdownAction = paTurnOff;
        settings_.InactivityLimit = 60000;
        settings_.RequestPermissions = true;
    }
    // One check per second from the given tick for the given number of seconds; returns the actions run.
    int RunSeconds(std::uint32_t from, int seconds) {
        int actions = 0;
        for (int s = 0; s < seconds; ++s) {
            // The first check is at the given tick itself, so the last falls at from + (seconds -
            // 1) * 1000, and the host's tick stays there afterwards.
            host_.tick = from + static_cast<std::uint32_t>(s) * 1000;
            if (CheckAutoShutdown(settings_, host_))
                ++actions;
        }
        return actions;
    }
    TSettingsStore settings_;
    TFakeShutdownHost host_;
};

TEST_F(AutoShutdown, OneMinuteWithoutInputActsOnceAtTheMinute) {
    host_.lastInput = 5000;
    EXPECT_EQ(RunSeconds(5000, 60), 0);  // up to 59 s idle
    // 65000 - 5000 is exactly the limit of 60000, so reaching the limit is enough; it need not be
    // exceeded.
    host_.tick = 65000;
    EXPECT_TRUE(CheckAutoShutdown(settings_, host_));
    // The clock goes off first so that no tick arrives during the action, and the reset precedes
    // switching it on so that the next tick finds no idle time.
    EXPECT_EQ(host_.log, (std::vector<std::string>{"clock off", "action 1 ask", "reset", "clock on"}));
    // The reset starts the countdown again: no second action within the next minute.
    EXPECT_EQ(RunSeconds(66000, 59), 0);
}

TEST_F(AutoShutdown, ForcedWhenPermissionsAreNotRequestedAndKeepsADisabledClockOff) {
    settings_.RequestPermissions = false;
    settings_.ShutdownAction = paHibernate;
    host_.clockEnabled = false;
    host_.tick = 60000;
    EXPECT_TRUE(CheckAutoShutdown(settings_, host_));
    // The second "clock off" restores the state found at the start; switching the clock on
    // regardless would enable one that was disabled before.
    EXPECT_EQ(host_.log, (std::vector<std::string>{"clock off", "action 6 force", "reset", "clock off"}));
}

TEST_F(AutoShutdown, NothingChecksNothing) {
    settings_.ShutdownAction = paNothing;
    // With the last input at 0 this is nearly the longest idle time 32 bits can hold, and still
    // neither the clock nor the action is touched.
    host_.tick = 0xFFFFFFF0u;
    EXPECT_FALSE(CheckAutoShutdown(settings_, host_));
    EXPECT_TRUE(host_.log.empty());
}

// Without the shared block no input is recorded: the idle time is unknown, not the uptime, and no action runs
// however long the machine has been up.
TEST_F(AutoShutdown, NoRecordedInputNeverActs) {
    host_.lastInput = std::nullopt;
    for (std::uint32_t tick : {0u, 60000u, 3600000u, 0xFFFFFFF0u}) {
        host_.tick = tick;
        EXPECT_FALSE(CheckAutoShutdown(settings_, host_)) << tick;
    }
    EXPECT_TRUE(host_.log.empty());
}

TEST_F(AutoShutdown, IdleTimeSurvivesTheTickWrap) {
    // The idle time must be taken modulo 2^32: 30000 ms before the wrap plus 29999 after it is
    // 59999, one short of the limit. A plain signed difference would be negative and never act.
    host_.lastInput = 0x100000000LL - 30000;  // half a minute before the wrap
    host_.tick = 29999;                       // just under a minute later, after the wrap
    EXPECT_FALSE(CheckAutoShutdown(settings_, host_));
    host_.tick = 30000;
    EXPECT_TRUE(CheckAutoShutdown(settings_, host_));
}

TEST(ShutdownPage, LoadSplitsTheLimit) {
    TSettingsStore s;
    s.ShutdownAction = paLogOff;
    s.RequestPermissions = false;
    // The last 59999 ms do not make a full minute and are dropped, leaving 2 h 15 min.
    s.InactivityLimit = 2 * 3600000 + 15 * 60000 + 59999;
    const TShutdownPageValues v = LoadShutdownPageValues(s);
    EXPECT_EQ(v.action, 3);
    EXPECT_FALSE(v.requestPermissions);
    EXPECT_EQ(v.hours, 2);
    EXPECT_EQ(v.minutes, 15);
}

TEST(ShutdownPage, StoreClampsTheLimit) {
    // 1193 hours are 71580 minutes or 4294800000 ms, the most whole hours that fit in 32 bits. The
    // INT64 rows would overflow if hours were multiplied by 60 before being limited. With -5 h 3
    // min the total is negative, so the result is the one-minute minimum and not 3 minutes.
    struct Case {
        std::int64_t hours, minutes, limit;
    } cases[] = {
        {1, 30, 90 * 60000},
        {0, 0, 60000},
        {-5, 3, 60000},
        {1193, 0, 71580LL * 60000},
        {1200, 0, 71580LL * 60000},
        {INT64_MAX, INT64_MAX, 71580LL * 60000},
        {INT64_MIN, 10, 60000},
    };
    for (const Case& c : cases) {
        TSettingsStore s;
        StoreShutdownPageValues({paRestart, true, c.hours, c.minutes}, s);
        EXPECT_EQ(s.InactivityLimit, c.limit) << c.hours << " h " << c.minutes << " min";
        EXPECT_EQ(s.ShutdownAction, paRestart);
    }
    TSettingsStore s;
    // An action number out of range is stored as paNothing, not moved to the nearest valid action.
    StoreShutdownPageValues({9, true, 1, 0}, s);
    EXPECT_EQ(s.ShutdownAction, paNothing);
}

TEST(ShutdownPage, NormalizeInactivity) {
    // Hours and minutes are added before clamping, so -3 h 200 min is 20 minutes in total and not
    // 200.
    struct Case {
        std::int64_t hours, minutes;
        THoursMinutes expected;
    } cases[] = {
        {0, 75, {1, 15}},   {0, 0, {0, 1}},       {1, 75, {2, 15}},          {0, -10, {0, 1}},
        {-3, 200, {0, 20}}, {2000, 0, {1193, 0}}, {INT64_MAX, 1, {1193, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeInactivityValues(c.hours, c.minutes), c.expected) << c.hours << " h " << c.minutes;
}

// Answers scripted by the test; the calls are logged.
class TFakeSessionHost : public TSessionQueryHost {
  public:
    bool showWarning = true;
    bool pending = true;
    bool answer = true;
    std::vector<std::string> log;

    void EndScrSaver() override { log.push_back("end saver"); }
    void PlanRemindersFromNow() override { log.push_back("plan"); }
    void KeepReminderMark() override { log.push_back("mark"); }
    void ResetLastInputTime() override { log.push_back("reset"); }
    bool ShowWarning() override { return showWarning; }
    bool RemindersPending() override { return pending; }
    // The queries for the warning and pending reminders are not logged, so tests leave their order
    // open; the question itself is logged with its kind.
    bool AskQuestion(TSessionQuery query) override {
        log.push_back(query == TSessionQuery::Suspend ? "ask suspend" : "ask end");
        return answer;
    }
};

TEST(SessionQueries, SuspendQueryAsksOnlyWithWarningAndPendingReminders) {
    // In the last two rows the scripted answer is no but the result is 1, which shows that the
    // answer has no effect unless the question is asked.
    struct Case {
        bool warning, pending, answer;
        std::intptr_t result;
        bool asked;
    } cases[] = {
        {true, true, true, 1, true},
        {true, true, false, kBroadcastQueryDeny, true},
        {false, true, false, 1, false},
        {true, false, false, 1, false},
    };
    for (const Case& c : cases) {
        TFakeSessionHost host;
        host.showWarning = c.warning;
        host.pending = c.pending;
        host.answer = c.answer;
        EXPECT_EQ(AnswerPowerBroadcast(kPbtApmQuerySuspend, host), c.result);
        // These three calls are expected in all four cases and before any question, whether or not
        // one follows.
        std::vector<std::string> expected{"end saver", "plan", "mark"};
        if (c.asked)
            expected.push_back("ask suspend");
        EXPECT_EQ(host.log, expected);
    }
}

TEST(SessionQueries, ResumeEventsResetAndPlan) {
    for (std::uint32_t event : {6u, 7u, 8u, 18u}) {
        TFakeSessionHost host;
        EXPECT_EQ(AnswerPowerBroadcast(event, host), 1);
        // The reset makes idle time count from the resume instead of from the last input before
        // the suspension.
        EXPECT_EQ(host.log, (std::vector<std::string>{"reset", "plan"}));
    }
    // The suspension itself keeps the reminder mark and answers nothing else.
    TFakeSessionHost suspending;
    EXPECT_EQ(AnswerPowerBroadcast(kPbtApmSuspend, suspending), 1);
    EXPECT_EQ(suspending.log, (std::vector<std::string>{"mark"}));
    // Other events are granted with 1 and must not touch the host at all.
    for (std::uint32_t event : {1u, 5u, 10u, 0x8013u}) {
        TFakeSessionHost host;
        EXPECT_EQ(AnswerPowerBroadcast(event, host), 1);
        EXPECT_TRUE(host.log.empty());
    }
}

TEST(SessionQueries, EndSessionNoRefusesWithZero) {
    TFakeSessionHost host;
    host.answer = false;
    EXPECT_EQ(AnswerQueryEndSession(host), 0);
    // Unlike the suspend query, this one does not keep the reminder mark. The log is compared here
    // because later calls on the same host add to it.
    EXPECT_EQ(host.log, (std::vector<std::string>{"end saver", "plan", "ask end"}));
    host.answer = true;
    EXPECT_EQ(AnswerQueryEndSession(host), 1);
    // With the warning off nobody is asked, so the scripted no is ignored and the session may end.
    host.showWarning = false;
    host.answer = false;
    EXPECT_EQ(AnswerQueryEndSession(host), 1);
}

TEST(SessionQueries, QuestionTexts) {
    EXPECT_EQ(BuildSessionQuestion(TSessionQuery::Suspend, "Monday, 3 May 2027 ; 07:30:00"),
              "There are some reminders have not been activated.\r\n"
              "The first reminder will be activated at \r\n"
              "Monday, 3 May 2027 ; 07:30:00\r\n"
              "Are you sure you want to suspend your computer?\r\n\r\n"
              "Tavorin will automatically answer YES after 30 seconds!");
    // The time text goes in unchanged, as "x" shows, and the wording differs from the suspend
    // question in more than its last line.
    EXPECT_EQ(BuildSessionQuestion(TSessionQuery::EndSession, "x"),
              "There are some reminders have not been showed.\r\n"
              "The first reminder will be showed at \r\n"
              "x\r\n"
              "Are you sure you want to end this session?\r\n\r\n"
              "Tavorin will automatically answer YES after 30 seconds!");
}

}  // namespace
TEST(Inactivity, NormalizeSplitsTheClampedTotal) {
    struct Case {
        std::int64_t hours, minutes, wantHours, wantMinutes;
    };
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    // At the upper end the minutes are cut as well: 1193 h 1 min becomes 1193 h 0 min. Negative
    // minutes borrow from the hours, so 2 h -30 min is 90 minutes, or 1 h 30 min.
    const Case cases[] = {
        {1, 75, 2, 15},      {0, 75, 1, 15},    {0, 0, 0, 1},          {-3, 10, 0, 1},
        {1, 0, 1, 0},        {1193, 0, 1193, 0}, {1193, 1, 1193, 0},    {5000, 0, 1193, 0},
        {big, big, 1193, 0}, {-big, 5, 0, 1},   {2, -30, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " h " << c.minutes << " min");
        EXPECT_EQ(NormalizeInactivityValues(c.hours, c.minutes), (THoursMinutes{c.wantHours, c.wantMinutes}));
    }
}

TEST(Inactivity, StoredLimitAndFieldsRoundTripWithinTheRange) {
    const auto fields = [](std::int64_t limit) {
        TSettingsStore s;
        s.InactivityLimit = limit;
        const TShutdownPageValues v = LoadShutdownPageValues(s);
        return THoursMinutes{v.hours, v.minutes};
    };
    const auto stored = [](std::int64_t hours, std::int64_t minutes) {
        TSettingsStore s;
        TShutdownPageValues v;
        v.hours = hours;
        v.minutes = minutes;
        StoreShutdownPageValues(v, s);
        return s.InactivityLimit;
    };
    EXPECT_EQ(fields(3600000), (THoursMinutes{1, 0}));
    EXPECT_EQ(fields(90 * 60000 + 59999), (THoursMinutes{1, 30}));
    // Loading clamps too, so a stored limit outside the range still gives fields the page accepts.
    EXPECT_EQ(fields(-5), (THoursMinutes{0, 1}));
    EXPECT_EQ(fields(std::numeric_limits<std::int64_t>::max()), (THoursMinutes{1193, 0}));
    EXPECT_EQ(stored(2, 15), 135 * 60000);
    EXPECT_EQ(stored(0, 0), 60000);
    EXPECT_EQ(stored(99999, 0), 71580LL * 60000);
    // The largest limit has to stay below 2^32 ms, or an idle time taken from 32-bit ticks could
    // never reach it.
    EXPECT_LT(stored(99999, 0), 1LL << 32);
}



}  // namespace tavorin
