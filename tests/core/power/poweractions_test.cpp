// The power actions through an observer of the system calls: nothing here ends the session.
#include "power/poweractions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Records every call in order; privilege and call results are scripted.
class TRecordingPowerSystem : public TPowerSystem {
  public:
    // A false here stands for a refused privilege, while callResult covers the system call that
    // follows; keeping them apart lets a test fail either stage alone.
    bool privilegeResult = true;
    bool callResult = true;
    std::vector<std::string> calls;

    bool SetProcessPrivilege(std::string_view name, bool enable) override {
        // The attempt is logged before the result is given, so a refused request still leaves its
        // "+" entry.
        calls.push_back(std::string(enable ? "+" : "-") + std::string(name));
        return privilegeResult;
    }
    bool EndSession(std::uint32_t flags) override {
        calls.push_back("ExitWindows " + std::to_string(flags));
        return callResult;
    }
    bool SetSystemPowerState(bool suspend, bool force) override {
        calls.push_back(std::string("PowerState suspend=") + (suspend ? "1" : "0") + " force=" + (force ? "1" : "0"));
        return callResult;
    }
    // Returns nothing, so key presses have no failure to report.
    void SendVirtualKey(std::uint16_t key, bool press) override {
        calls.push_back("Key " + std::to_string(key) + (press ? " down" : " up"));
    }
};

TPowerAvailability AllAvailable() {
    TPowerAvailability a;
    a.fill(true);
    return a;
}

// Spelled exactly as the recorder writes them: "+" for switching the privilege on and "-" for
// switching it off.
const std::string kOn = "+SeShutdownPrivilege";
const std::string kOff = "-SeShutdownPrivilege";

struct ActionCase {
    TPowerAction action;
    bool ask;
    std::vector<std::string> calls;
};

TEST(PowerActions, EachActionMakesItsCallsInOrder) {
    // Without asking, the exit flags grow by 4 (9 to 13, 2 to 6, 0 to 4), while the sleep actions
    // set force=1 instead. Logging off and switching the user take no privilege. The key pair is
    // released in reverse order, so 76 goes down and up while 91 is held.
    const ActionCase cases[] = {
        {paNothing, true, {}},
        {paTurnOff, true, {kOn, "ExitWindows 9", kOff}},
        {paTurnOff, false, {kOn, "ExitWindows 13", kOff}},
        {paRestart, true, {kOn, "ExitWindows 2", kOff}},
        {paRestart, false, {kOn, "ExitWindows 6", kOff}},
        {paLogOff, true, {"ExitWindows 0"}},
        {paLogOff, false, {"ExitWindows 4"}},
        {paSwitchUser, true, {"Key 91 down", "Key 76 down", "Key 76 up", "Key 91 up"}},
        {paStandBy, true, {kOn, "PowerState suspend=1 force=0", kOff}},
        {paStandBy, false, {kOn, "PowerState suspend=1 force=1", kOff}},
        {paHibernate, true, {kOn, "PowerState suspend=0 force=0", kOff}},
        {paHibernate, false, {kOn, "PowerState suspend=0 force=1", kOff}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << int(c.action) << " ask " << c.ask);
        TRecordingPowerSystem system;
        // Doing nothing also counts as success: paNothing gives true with an empty call list.
        EXPECT_TRUE(ExecutePowerAction(c.action, c.ask, AllAvailable(), system));
        EXPECT_EQ(system.calls, c.calls);
    }
}

TEST(PowerActions, FailedCallGivesFalseAndStillDropsThePrivilege) {
    for (TPowerAction action : {paTurnOff, paRestart, paStandBy, paHibernate}) {
        TRecordingPowerSystem system;
        system.callResult = false;
        EXPECT_FALSE(ExecutePowerAction(action, true, AllAvailable(), system));
        // ASSERT rather than EXPECT, because back() on an empty list is undefined. The three calls
        // are privilege on, the failed action and privilege off.
        ASSERT_EQ(system.calls.size(), 3u);
        EXPECT_EQ(system.calls.back(), kOff);
    }
    TRecordingPowerSystem system;
    system.callResult = false;
    EXPECT_FALSE(ExecutePowerAction(paLogOff, true, AllAvailable(), system));
}

TEST(PowerActions, RefusedPrivilegeStopsBeforeTheCall) {
    for (TPowerAction action : {paTurnOff, paRestart, paStandBy, paHibernate}) {
        TRecordingPowerSystem system;
        system.privilegeResult = false;
        EXPECT_FALSE(ExecutePowerAction(action, true, AllAvailable(), system));
        // There is no "-" entry: a privilege that was not granted is not dropped again.
        EXPECT_EQ(system.calls, std::vector<std::string>{kOn});
    }
    // Logging off needs no privilege, so a token that refuses it does not matter.
    TRecordingPowerSystem system;
    system.privilegeResult = false;
    EXPECT_TRUE(ExecutePowerAction(paLogOff, false, AllAvailable(), system));
    EXPECT_EQ(system.calls, std::vector<std::string>{"ExitWindows 4"});
}

TEST(PowerActions, UnavailableActionDoesNothing) {
    // The loop starts at 0, so even paNothing gives false once its flag is cleared, though it
    // gives true when available.
    for (int action = 0; action < kPowerActionCount; ++action) {
        TPowerAvailability available = AllAvailable();
        available[action] = false;
        TRecordingPowerSystem system;
        EXPECT_FALSE(ExecutePowerAction(static_cast<TPowerAction>(action), true, available, system));
        EXPECT_TRUE(system.calls.empty());
    }
    TRecordingPowerSystem system;
    // All flags are set here, so the refusal must come from the number itself and not from its
    // availability.
    EXPECT_FALSE(ExecutePowerAction(static_cast<TPowerAction>(7), true, AllAvailable(), system));
    EXPECT_TRUE(system.calls.empty());
}

struct AvailabilityCase {
    TWindowsVersion version;
    // The first library value answers for standby and the second for hibernation. An empty value
    // counts as no, as the Windows XP row with missing entry points shows.
    TPowerLibraryReport library;
    bool switchUser, standBy, hibernate;
};

TEST(PowerActions, AvailabilityFollowsVersionAndLibrary) {
    const AvailabilityCase cases[] = {
        {wvWin95, {true, true}, false, false, false},  // no library there, whatever was read
        {wvWinNT4, {true, true}, false, false, false},
        {wvWin98, {true, false}, false, true, false},
        {wvWin2000, {true, true}, false, true, true},
        {wvWinXP, {false, true}, true, false, true},
        {wvWinXP, {std::nullopt, std::nullopt}, true, false, false},  // entry points missing
        {wvLater, {true, true}, true, true, true},
        {wvUnknown, {}, false, false, false},
    };
    for (const AvailabilityCase& c : cases) {
        SCOPED_TRACE(WindowsVersionName(c.version));
        const TPowerAvailability a = ComputePowerAvailability(c.version, c.library);
        // These four do not depend on the library or the version and stay available even for
        // wvUnknown.
        EXPECT_TRUE(a[paNothing] && a[paTurnOff] && a[paRestart] && a[paLogOff]);
        EXPECT_EQ(a[paSwitchUser], c.switchUser);
        EXPECT_EQ(a[paStandBy], c.standBy);
        EXPECT_EQ(a[paHibernate], c.hibernate);
    }
}

TEST(PowerActions, HibernateUnavailableTouchesNoPrivilege) {
    const TPowerAvailability a = ComputePowerAvailability(wvWinXP, {true, false});
    TRecordingPowerSystem system;
    // Availability has to be checked before the privilege is requested; otherwise the log would
    // hold a "+" entry for an action that cannot run.
    EXPECT_FALSE(ExecutePowerAction(paHibernate, true, a, system));
    EXPECT_TRUE(system.calls.empty());
}

class PowerMenu : public ::testing::Test {
  protected:
    bool Run(TPowerAction action, const TPowerAvailability& available, bool shift) {
        // Shift and the report are passed as callbacks, so the counters show whether and how often
        // each was used, not just the outcome.
        return RunPowerMenuAction(
            action, available, system_,
            [&] {
                ++shiftReads_;
                return shift;
            },
            [&] { ++reports_; });
    }
    TRecordingPowerSystem system_;
    int shiftReads_ = 0;
    int reports_ = 0;
};

TEST_F(PowerMenu, ShiftForcesTheAction) {
    EXPECT_TRUE(Run(paTurnOff, AllAvailable(), true));
    EXPECT_TRUE(Run(paTurnOff, AllAvailable(), false));
    // Both runs share one recorder, so the calls follow each other: 13 is the forced turn-off with
    // Shift held, 9 the one that asks.
    EXPECT_EQ(system_.calls, (std::vector<std::string>{kOn, "ExitWindows 13", kOff, kOn, "ExitWindows 9", kOff}));
    EXPECT_EQ(reports_, 0);
}

TEST_F(PowerMenu, SwitchUserOnWindows2000IsReportedAndSendsNoKeys) {
    const TPowerAvailability a = ComputePowerAvailability(wvWin2000, {true, true});
    EXPECT_FALSE(Run(paSwitchUser, a, false));
    EXPECT_EQ(reports_, 1);
    // The action is refused before Shift is read, since the force choice has no meaning for
    // something that will not run.
    EXPECT_EQ(shiftReads_, 0);
    EXPECT_TRUE(system_.calls.empty());
}

}  // namespace
}  // namespace tavorin
