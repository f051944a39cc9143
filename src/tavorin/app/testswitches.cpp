// Test-build switches of the clock.
#include "app/testswitches.h"

#ifdef TAVORIN_TEST_SWITCHES
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include "base/datetime.h"
#include "base/errors.h"
#include "power/shutdownroutines.h"
#include "strings.h"
#endif

namespace tavorin {

namespace {
// Saving and ending takes a moment; a copy that has not ended after this is held by something (a question).
constexpr unsigned kQuitWaitSeconds = 30;
constexpr unsigned kShutdownNoticeSeconds = 60;
}  // namespace

#ifdef TAVORIN_TEST_SWITCHES

namespace {

// Lets environment variables steer a test build, while other builds get stubs with the same
// signatures, so callers need no conditional code. EnableTestSwitches installs the logging power
// system and posts the fault message; HandleTestSwitchMessage throws once that message is handed
// to it. The reminder log and the snooze length are read from the environment at each call.
constexpr UINT kTestFaultMessage = WM_APP + 0x7E1;

// Writes each call as a line; performs none of them.
class TLoggingPowerSystem : public TPowerSystem {
  public:
    explicit TLoggingPowerSystem(std::string path) : path_(std::move(path)) {}
    bool SetProcessPrivilege(std::string_view name, bool enable) override {
        Log((enable ? "+" : "-") + std::string(name));
        // Success is reported although nothing was done, so a caller that checks the result
        // carries on to its next step.
        return true;
    }
    bool EndSession(std::uint32_t flags) override {
        Log("ExitWindows " + std::to_string(flags));
        return true;
    }
    bool SetSystemPowerState(bool suspend, bool force) override {
        Log(std::string("SetSystemPowerState ") + (suspend ? "1 " : "0 ") + (force ? "1" : "0"));
        return true;
    }
    void SendVirtualKey(std::uint16_t key, bool press) override {
        Log("Key " + std::to_string(key) + (press ? " down" : " up"));
    }

  private:
    // The file is opened for appending and closed again on each call, so earlier lines are kept
    // and no handle stays open between calls.
    void Log(const std::string& line) { std::ofstream(path_, std::ios::app) << line << "\n"; }
    std::string path_;
};

}  // namespace

void EnableTestSwitches(HWND mainWindow) {
    if (const char* log = std::getenv("TAVORIN_TEST_POWER_LOG"); log && *log) {
        // Static because SetPowerSystem is given its address, which must stay valid after this
        // function returns. The path is fixed the first time this line runs.
        static TLoggingPowerSystem system{std::string(log)};
        SetPowerSystem(&system);
    }
    // Posted rather than thrown here, so the error arises when the message is handled and not
    // inside the caller's set-up.
    if (const char* fault = std::getenv("TAVORIN_TEST_FAULT"); fault && *fault == '1')
        ::PostMessageW(mainWindow, kTestFaultMessage, 0, 0);
}

bool HandleTestSwitchMessage(UINT msg) {
    if (msg != kTestFaultMessage)
        return false;
    throw EError(u"Test fault & <report>");
}

void LogReminderNavigation(const std::wstring& url) {
    if (const char* log = std::getenv("TAVORIN_TEST_REMINDER_LOG"); log && *log)
        std::ofstream(log, std::ios::app) << win::WideToUtf8(url) << "\n";
}

void LogChime(const std::string& what, double localTime) {
    const char* log = std::getenv("TAVORIN_TEST_CHIME_LOG");
    if (!log || !*log)
        return;
    int year, month, day, hour, minute, second, msec;
    DecodeDate(localTime, year, month, day);
    DecodeTime(localTime, hour, minute, second, msec);
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    const std::size_t space = what.find(' ');
    std::ofstream(log, std::ios::app) << what.substr(0, space) << ' ' << when
                                      << (space == std::string::npos ? "" : what.substr(space)) << "\n";
}

void LogReminderBalloon(const std::wstring& title, const std::wstring& text) {
    if (const char* log = std::getenv("TAVORIN_TEST_REMINDER_LOG"); log && *log) {
        std::wstring line = L"balloon " + title + L": ";
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, L"\r\n") == 0) {
                line += L" | ";
                ++i;
            } else {
                line += text[i];
            }
        }
        std::ofstream(log, std::ios::app) << win::WideToUtf8(line) << "\n";
    }
}

double SnoozeMinuteSeconds() {
    if (const char* value = std::getenv("TAVORIN_TEST_SNOOZE_MINUTE"); value && *value) {
        const int seconds = std::atoi(value);
        if (seconds >= 1 && seconds <= 60)
            return seconds;
    }
    return 60;
}

unsigned QuitWaitSeconds() {
    if (const char* value = std::getenv("TAVORIN_TEST_QUIT_WAIT"); value && *value) {
        const int seconds = std::atoi(value);
        if (seconds >= 1 && seconds <= 60)
            return static_cast<unsigned>(seconds);
    }
    return kQuitWaitSeconds;
}

unsigned ShutdownNoticeSeconds() {
    if (const char* value = std::getenv("TAVORIN_TEST_SHUTDOWN_NOTICE"); value && *value) {
        const int seconds = std::atoi(value);
        if (seconds >= 1 && seconds <= 60)
            return static_cast<unsigned>(seconds);
    }
    return kShutdownNoticeSeconds;
}

#else

void EnableTestSwitches(HWND) {}
bool HandleTestSwitchMessage(UINT) {
    return false;
}
void LogReminderNavigation(const std::wstring&) {}
void LogChime(const std::string&, double) {}
void LogReminderBalloon(const std::wstring&, const std::wstring&) {}
double SnoozeMinuteSeconds() {
    return 60;
}
unsigned QuitWaitSeconds() {
    return kQuitWaitSeconds;
}
unsigned ShutdownNoticeSeconds() {
    return kShutdownNoticeSeconds;
}

#endif

}  // namespace tavorin
