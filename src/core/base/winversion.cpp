// Classification of the running Windows from the values of the ANSI version query.
#include "base/winversion.h"

namespace tavorin {

namespace {

// Maps the platform id and version numbers to a TWindowsVersion, and that value to its identifier
// as text. It makes no system call itself: the caller passes in the query's result. The platform
// id is decided first, because major version 4 occurs on both platforms.
constexpr std::uint32_t kPlatformWindows9x = 1;
constexpr std::uint32_t kPlatformNT = 2;

}  // namespace

TWindowsVersion ClassifyWindowsVersion(bool queryOk,
                                       std::uint32_t platformId,
                                       std::uint32_t major,
                                       std::uint32_t minor,
                                       std::string_view csdVersion) {
    if (!queryOk)
        return wvUnknown;
    if (platformId == kPlatformWindows9x && major == 4) {
        switch (minor) {
            case 0:
                return wvWin95;
            // The length is tested first, as the service-pack text may be empty.
            case 10:
                // Second Edition reports " A " as its service-pack text.
                return (csdVersion.size() >= 2 && csdVersion[1] == 'A') ? wvWin98SE : wvWin98;
            case 90:
                return wvWinMe;
            default:
                return wvUnknown;
        }
    }
    if (platformId == kPlatformNT) {
        // Also takes in NT versions below 4.
        if (major <= 4)
            return wvWinNT4;
        if (major == 5 && minor == 0)
            return wvWin2000;
        if (major == 5 && minor == 1)
            return wvWinXP;
        // Reached by 5.2 and by every major version from 6 up.
        return wvLater;
    }
    return wvUnknown;
}

std::string_view WindowsVersionName(TWindowsVersion version) {
    switch (version) {
        case wvUnknown:
            return "wvUnknown";
        case wvWin95:
            return "wvWin95";
        case wvWin98:
            return "wvWin98";
        case wvWin98SE:
            return "wvWin98SE";
        case wvWinMe:
            return "wvWinMe";
        case wvWinNT4:
            return "wvWinNT4";
        case wvWin2000:
            return "wvWin2000";
        case wvWinXP:
            return "wvWinXP";
        case wvLater:
            return "wvLater";
    }
    // Reached only by a value that matches no case; the result is then an empty view.
    return {};
}

}  // namespace tavorin
