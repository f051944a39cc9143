// A nested message loop for modal windows and long-running work on the main thread.
#pragma once
#include <windows.h>
#include <functional>

namespace tavorin {

// Handles the program's messages until done() is true or the program ends. The main window is disabled
// meanwhile (unless it is the modal window itself), so input goes to the modal window only.
void RunModalLoop(HWND modalWindow, const std::function<bool()>& done);

}  // namespace tavorin
