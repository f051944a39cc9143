// Helpers for driving the real programs from a test running under Wine.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace tavorin::e2e {

// Folder of the running test program, which is also where the deliverables are built.
std::wstring BinDir();

// A started program; ends it on destruction if it is still running.
class RunningProgram {
  public:
    RunningProgram(const std::wstring& exe, const std::wstring& args);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD ProcessId() const { return pid_; }
    // Waits up to timeoutMs; true when the program ended. The exit code is stored in *code.
    bool WaitExit(DWORD timeoutMs, DWORD* code = nullptr);

  private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

// Polls for a top-level window of the process with the class and/or title (null = any) for up to timeoutMs;
// unless visible is false, only a shown window counts (a window exists a moment before it is shown).
HWND WaitForWindow(DWORD pid, const wchar_t* className, const wchar_t* title, DWORD timeoutMs, bool visible = true);

// What a wait that gave up saw: the process's state (running, or its exit code) and the top-level windows (the
// shown ones and the process's own).
std::wstring DescribeProcess(DWORD pid);
std::wstring DescribeWindows(DWORD pid);

// The pixels draw leaves in a width x height 32-bit picture, row by row from the top.
std::vector<COLORREF> PixelsDrawnBy(int width, int height, const std::function<void(HDC)>& draw);
// How many pixels lie within 12 of the colour in each channel (a picture's edges blend with what is behind it).
int CountNear(const std::vector<COLORREF>& pixels, COLORREF colour);

// The clock's folder in the roaming application data (its settings file); empty when the shell knows none.
std::wstring RoamingTavorinFolder();
// Removes that folder and the user's kept place of the clock, so the next start is a first start with the
// built-in style at the top right corner.
void RemoveClockSettings();

}  // namespace tavorin::e2e
