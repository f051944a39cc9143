// Full-screen programs (a game, a presentation, a film) in front of the clock: asked once a second by the main
// window's work, and by anything else that should keep quiet meanwhile.
#pragma once
#include <windows.h>
#include <functional>

namespace tavorin {

// True when a full-screen program is in front on the monitor that holds the clock window (MainForm(); the primary
// monitor when there is none): the shell's notification state where it tells, else a foreground window whose
// client area covers that monitor. Our own windows (the screen saver among them), the desktop and the shell never
// count. A few window queries: cheap enough for once a second.
bool FullScreenProgramInFront();
// The same for the monitor holding the given window.
bool FullScreenProgramInFrontOf(HWND clock);

// The choice "Stay out of the way of full-screen programs" as last read from the user's choices (read at the first
// ask and again after ReloadAvoidFullScreenChoice).
bool AvoidFullScreenPrograms();
void ReloadAvoidFullScreenChoice();
// Both: the choice is on and a full-screen program is in front. What a feature that should keep quiet asks.
bool QuietForFullScreen();

// Tests put their own answer in place of FullScreenProgramInFront's; empty restores the system's.
void SetFullScreenQuery(std::function<bool()> query);

}  // namespace tavorin
