// A started copy of the clock as the start-up tests see it: its process, windows and published state.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include "e2e/blockview.h"
#include "e2e/e2e_util.h"

namespace tavorin::e2e {

constexpr DWORD kClockTimeout = 15000;

// Top-level windows of a process with the class (null = any class).
int CountWindows(DWORD pid, const wchar_t* className);
HWND WindowOf(DWORD pid, const wchar_t* className);
bool TavorinMutexExists();
// True once no clock is left from an earlier test (no main window, no instance mutex), waiting up to 5 s.
bool NoClockLeft();
// Posts a request code of the registered message to an application window.
bool PostRequest(HWND app, WPARAM code);
// Sends a key press and release through the system's input.
void PressKey(WORD vk);

class ClockCopy {
  public:
    explicit ClockCopy(const std::wstring& args);
    bool Started() const { return process_.Started(); }
    DWORD Pid() const { return process_.ProcessId(); }
    // Waits until the main window exists and the application window is published in the block.
    bool WaitRunning(BlockView& block);
    // The exit code, or -1 when it did not end in time. While waiting, notes whether it ever had a main window.
    long WaitEnd(DWORD timeoutMs = kClockTimeout);
    bool HadMainWindow() const { return hadMainWindow_; }
    // Asks it to save and end; true when it ended with code 0.
    bool Quit();

    HWND main = nullptr;
    HWND app = nullptr;

  private:
    RunningProgram process_;
    bool hadMainWindow_ = false;
};

}  // namespace tavorin::e2e
