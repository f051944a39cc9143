// Drop shadows: the class style of dialogs, hints and maps, and the system setting switched on while the program
// runs.
#pragma once
#include <windows.h>

namespace tavorin::win {

// CS_DROPSHADOW on Windows XP and later, else 0.
UINT DropShadowClassStyle();

// At start-up: on Windows XP and later, switches the system's drop shadows on when they are off (broadcasting the
// change) and remembers that it did.
void InitDropShadows();
// At exit: switches them off again when InitDropShadows switched them on.
void RestoreDropShadows();

}  // namespace tavorin::win
