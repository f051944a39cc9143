// The power actions: which ones the running Windows offers, and how each is carried out through a narrow system
// interface (the only way the program ends the session or stops the machine).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "base/winversion.h"

namespace tavorin {

// The numbers are those of the automatic shut-down's action list, in the same order.
enum TPowerAction : std::uint8_t {
    paNothing = 0,
    paTurnOff,
    paRestart,
    paLogOff,
    paSwitchUser,
    paStandBy,
    paHibernate,
};
constexpr int kPowerActionCount = 7;

using TPowerAvailability = std::array<bool, kPowerActionCount>;

// ExitWindowsEx flags.
constexpr std::uint32_t kEwxLogOff = 0;
constexpr std::uint32_t kEwxShutdown = 1;
constexpr std::uint32_t kEwxReboot = 2;
constexpr std::uint32_t kEwxForce = 4;
constexpr std::uint32_t kEwxPowerOff = 8;

constexpr std::string_view kShutdownPrivilege = "SeShutdownPrivilege";
constexpr std::uint16_t kVkLeftWindows = 91;
constexpr std::uint16_t kVkL = 76;

// What the power-management library reported at start-up; an empty entry point stays empty.
struct TPowerLibraryReport {
    std::optional<bool> suspendAllowed;
    std::optional<bool> hibernateAllowed;
};

// Windows 95 and NT 4 have no power-management library; the others are asked.
constexpr bool HasPowerLibrary(TWindowsVersion version) {
    return version != wvWin95 && version != wvWinNT4;
}

// Nothing, turning off, restarting and logging off always; switching user from Windows XP on; stand-by and
// hibernation as the library says.
TPowerAvailability ComputePowerAvailability(TWindowsVersion version, const TPowerLibraryReport& library);

// The calls that end the session, stop the machine or press keys for the user. The program passes the real
// Windows calls; tests pass an observer that performs none of them.
class TPowerSystem {
  public:
    virtual ~TPowerSystem() = default;
    // Switches one privilege of the process token; true when the token took it.
    virtual bool SetProcessPrivilege(std::string_view name, bool enable) = 0;
    virtual bool EndSession(std::uint32_t flags) = 0;
    virtual bool SetSystemPowerState(bool suspend, bool force) = 0;
    virtual void SendVirtualKey(std::uint16_t key, bool press) = 0;
};

// Carries out the action; askApplications false is the forced form. True when the action was started; an
// action that is not available does nothing and gives false.
bool ExecutePowerAction(TPowerAction action,
                        bool askApplications,
                        const TPowerAvailability& available,
                        TPowerSystem& system);

// The Power menu's path: Shift held at the moment of the choice forces the action; an unavailable action is
// reported to the user and gives false.
bool RunPowerMenuAction(TPowerAction action,
                        const TPowerAvailability& available,
                        TPowerSystem& system,
                        const std::function<bool()>& shiftHeld,
                        const std::function<void()>& reportUnsupported);

}  // namespace tavorin
