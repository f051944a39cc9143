// The clock's side of the shared block: the hooks from start to end, the last input time, input watching and
// the published application window.
#pragma once
#include <windows.h>
#include <cstdint>

namespace tavorin {

// Installs the hooks (unless a running copy holds them) and maps the block for the program's own use.
void StartShareDat();
// Unmaps the program's view, removes the hooks and closes the mapping.
void StopShareDat();

void ResetLastInputTime();
std::int64_t GetLastInputTime();
void SetInputWatching(bool watching);
bool GetInputWatching();
// Milliseconds since the last recorded input, across wraps of the tick count.
std::int64_t GetInputIdleTime();
// Lets a later start find this copy.
void PublishAppWindow(HWND appWindow);

}  // namespace tavorin
