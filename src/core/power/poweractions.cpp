// The power actions' availability and dispatch.
#include "power/poweractions.h"

namespace tavorin {

namespace {

// Works out which power actions can be offered and carries them out through TPowerSystem.
// ExecutePowerAction and RunPowerMenuAction both consult the availability table before acting, and
// an unreported ability counts as not allowed. Turning off, restarting, standing by and
// hibernating run inside WithShutdownPrivilege; logging off and switching user do not.
bool Allowed(const std::optional<bool>& reported) {
    return reported.value_or(false);
}

// The privilege is switched off again whatever the call returned.
template <typename Call>
bool WithShutdownPrivilege(TPowerSystem& system, Call call) {
    // If the privilege is not granted, the call is never made and the action reports failure.
    if (!system.SetProcessPrivilege(kShutdownPrivilege, true))
        return false;
    const bool result = call();
    system.SetProcessPrivilege(kShutdownPrivilege, false);
    return result;
}

}  // namespace

TPowerAvailability ComputePowerAvailability(TWindowsVersion version, const TPowerLibraryReport& library) {
    TPowerAvailability available;
    // Everything starts as available and only the conditional actions are overwritten, so a newly
    // added action is offered unless it gets a line here.
    available.fill(true);
    const bool hasLibrary = HasPowerLibrary(version);
    available[paStandBy] = hasLibrary && Allowed(library.suspendAllowed);
    available[paHibernate] = hasLibrary && Allowed(library.hibernateAllowed);
    available[paSwitchUser] = version >= wvWinXP;
    return available;
}

bool ExecutePowerAction(TPowerAction action,
                        bool askApplications,
                        const TPowerAvailability& available,
                        TPowerSystem& system) {
    // The bound is tested first because the action indexes the table.
    if (action >= kPowerActionCount || !available[action])
        return false;
    // EndSession takes the choice as a flag bit, while SetSystemPowerState below takes it as a
    // boolean, hence the negated askApplications there.
    const std::uint32_t force = askApplications ? 0 : kEwxForce;
    switch (action) {
        case paNothing:
            return true;
        case paTurnOff:
            return WithShutdownPrivilege(system,
                                         [&] { return system.EndSession(kEwxShutdown | kEwxPowerOff | force); });
        case paRestart:
            return WithShutdownPrivilege(system, [&] { return system.EndSession(kEwxReboot | force); });
        case paLogOff:
            return system.EndSession(kEwxLogOff | force);
        case paSwitchUser:
            // Sends Windows+L. The Windows key must go down before L and come up after it, or L
            // would arrive as a plain key press.
            system.SendVirtualKey(kVkLeftWindows, true);
            system.SendVirtualKey(kVkL, true);
            system.SendVirtualKey(kVkL, false);
            system.SendVirtualKey(kVkLeftWindows, false);
            return true;
        case paStandBy:
            return WithShutdownPrivilege(system, [&] { return system.SetSystemPowerState(true, !askApplications); });
        case paHibernate:
            return WithShutdownPrivilege(system, [&] { return system.SetSystemPowerState(false, !askApplications); });
    }
    return false;
}

bool RunPowerMenuAction(TPowerAction action,
                        const TPowerAvailability& available,
                        TPowerSystem& system,
                        const std::function<bool()>& shiftHeld,
                        const std::function<void()>& reportUnsupported) {
    // Shift is queried only for an available action; holding it makes askApplications false, which
    // forces the action.
    if (action < kPowerActionCount && available[action])
        return ExecutePowerAction(action, !shiftHeld(), available, system);
    reportUnsupported();
    return false;
}

}  // namespace tavorin
