// The power actions on Windows: the capabilities found at start-up, the process privileges, the key sender, and
// the Power menu's commands. Every call that ends the session or stops the machine goes through PowerSystem().
#pragma once
#include <windows.h>
#include <cstdint>
#include <string_view>
#include "power/poweractions.h"

namespace tavorin {

// Start-up module: loads the power-management library (where the system has one) from the system folder, asks
// it which actions it allows and keeps it for stand-by and hibernation. FreePowerLibrary ends the module.
void DetectPowerCapabilities();
void FreePowerLibrary();
const TPowerAvailability& PowerActionAvailable();

// Switches one privilege of the program's own token; always true on Windows 9x, which has none.
bool SetProcessPrivilege(std::string_view name, bool enable);
// One synthesised key event.
void SendVirtualKey(std::uint16_t key, bool press);

// The system calls the actions use: Windows itself unless another has been set.
TPowerSystem& PowerSystem();
// Replaces the system calls (tests observe the actions without performing them); null restores Windows.
void SetPowerSystem(TPowerSystem* system);
// Replaces the capabilities found at start-up (tests pose as other Windows versions).
void SetPowerActionAvailable(const TPowerAvailability& available);

// ExecutePowerAction with the program's capabilities and system calls.
bool ExecutePowerAction(TPowerAction action, bool askApplications);
// The Power menu's items: Shift forces the action; an unsupported one shows "The system does not support this
// function".
bool RunPowerMenuAction(TPowerAction action);
// "Screen Save": asks the foreground window (else the desktop) to start the system's screen saver.
void StartSystemScreenSaver();

}  // namespace tavorin
