// The clock's side of the shared block: the hooks from start to end, the last input time, input watching and
// the published application window.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavorin {

// Installs the hooks (unless a running copy holds them) and maps the block for the program's own use. A block
// that cannot be mapped is reported once, through ShareBlockReport, and the program goes on without it.
void StartShareDat();
// Unmaps the program's view, removes the hooks and closes the mapping.
void StopShareDat();

// True while the program holds its view of the block.
bool ShareBlockMapped();
// Shows the text of a block that could not be mapped; a message box unless a test replaces it.
std::function<void(const std::wstring& text)>& ShareBlockReport();

void ResetLastInputTime();
// 0 without the block.
std::int64_t GetLastInputTime();
// The last input time, or nothing without the block: no input is recorded then, so there is no idle time.
std::optional<std::int64_t> RecordedLastInputTime();
void SetInputWatching(bool watching);
bool GetInputWatching();
// Milliseconds since the last recorded input, across wraps of the tick count.
std::int64_t GetInputIdleTime();
// Lets a later start find this copy.
void PublishAppWindow(HWND appWindow);

}  // namespace tavorin
