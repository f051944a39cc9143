// The exports of the input hook library, as the clock imports them at load time.
#pragma once
#include <windows.h>

// Plain C calls without parameters: the same call on every target, and undecorated names on 32-bit Windows.
extern "C" {
// Installs the system-wide keyboard and mouse hooks unless the block already names them; resets the last
// input time.
__declspec(dllimport) void HookKM();
// Removes the hooks the block names; a handle whose removal failed stays in the block.
__declspec(dllimport) void UnhookKM();
}
