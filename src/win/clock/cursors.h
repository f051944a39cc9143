// The program's own cursors: hand, hourglass and arrow under the screen's cursor numbers, and the drag cursor.
#pragma once
#include <windows.h>

namespace tavorin::win {

// Cursor number of the drag cursor (the world map's picture).
constexpr int crMoveCursor = 100;

// True colour and Windows XP or later: the 32-bit pictures, else the 16-colour ones.
bool UseTrueColorCursors();
// Loads "HANDCURSOR32"/"WAITCURSOR32"/"ARROWCURSOR32" (or the "..04" ones) from the program and installs them as
// numbers 21, 11 and 2. Missing resources leave the system's cursors.
void InstallCursors();
// Loads "MOVECURSOR32" (or "MOVECURSOR04") as number 100.
void InstallMoveCursor();
// Hands the earlier cursors back to the numbers and destroys the loaded ones.
void FreeCursors();

}  // namespace tavorin::win
