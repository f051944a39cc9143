// The drop-shadow setting and class style.
#include "controls/dropshadow.h"
#include "hgeneral.h"

namespace tavorin::win {
namespace {

bool g_switchedOn = false;

bool ShadowsSupported() {
    static const bool supported = QueryWindowsVersion() >= wvWinXP;
    return supported;
}

}  // namespace

UINT DropShadowClassStyle() {
    return ShadowsSupported() ? CS_DROPSHADOW : 0;
}

void InitDropShadows() {
    if (!ShadowsSupported() || g_switchedOn)
        return;
    BOOL on = FALSE;
    if (!::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &on, 0) || on)
        return;
    // Not written to the user's profile: a program that dies leaves the setting as the user had it.
    if (::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(TRUE), SPIF_SENDCHANGE))
        g_switchedOn = true;
}

void RestoreDropShadows() {
    if (!g_switchedOn)
        return;
    ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(FALSE), SPIF_SENDCHANGE);
    g_switchedOn = false;
}

}  // namespace tavorin::win
