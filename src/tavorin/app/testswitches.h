// Switches that exist only in test builds (TAVORIN_TEST_SWITCHES), read from the environment at start:
//   TAVORIN_TEST_POWER_LOG=<file>  power actions are written to the file instead of being carried out;
//   TAVORIN_TEST_FAULT=1           the first show raises an error, so the error handler's path runs;
//   TAVORIN_TEST_REMINDER_LOG=<file>  every shown reminder appends the address its window navigated to (UTF-8
//                                  line), since the browser control cannot be watched from outside, and every
//                                  balloon of reminders held back over a full-screen program appends
//                                  "balloon <title>: <text>" (line breaks as " | ");
//   TAVORIN_TEST_SNOOZE_MINUTE=<seconds>  a snooze and the quick timer count minutes of that many seconds
//                                  (1 .. 60), so a test sees their reminders come without waiting minutes;
//   TAVORIN_TEST_QUIT_WAIT=<seconds>  a new copy waits that long (1 .. 60) for the running one to end, so a test
//                                  sees the wait give up;
//   TAVORIN_TEST_CHIME_LOG=<file>  every full hour's chime appends a line "play <local time>", or "skip <local
//                                  time> <why>" when something kept it silent, since a test cannot hear it.
//   TAVORIN_TEST_SHUTDOWN_NOTICE=<seconds>  the notice before the automatic shut-down counts that long (1 .. 60),
//                                  so a test sees what happens after it without waiting a minute each time.
// In other builds the functions do nothing.
#pragma once
#include <windows.h>
#include <string>

namespace tavorin {

void EnableTestSwitches(HWND mainWindow);
// True when the message was a test switch's own.
bool HandleTestSwitchMessage(UINT msg);
void LogReminderNavigation(const std::wstring& url);
// `what`: "play", or "skip <why>".
void LogChime(const std::string& what, double localTime);
void LogReminderBalloon(const std::wstring& title, const std::wstring& text);
// The seconds of one minute of a snooze or the quick timer: 60 outside test builds.
double SnoozeMinuteSeconds();
// How long a new copy waits for the running one to end when it asked it to: 30 seconds outside test builds.
unsigned QuitWaitSeconds();
// How long the notice before the automatic shut-down counts down: 60 seconds outside test builds.
unsigned ShutdownNoticeSeconds();

}  // namespace tavorin
