// Classification of the running Windows from the values of the ANSI version query.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavorin {

// Ordered: callers compare with < and >=.
enum TWindowsVersion { wvUnknown = 0, wvWin95, wvWin98, wvWin98SE, wvWinMe, wvWinNT4, wvWin2000, wvWinXP, wvLater };

// Platform 1 is the Windows 9x family, 2 is NT. csdVersion is the service-pack text of the query.
TWindowsVersion ClassifyWindowsVersion(bool queryOk,
                                       std::uint32_t platformId,
                                       std::uint32_t major,
                                       std::uint32_t minor,
                                       std::string_view csdVersion);

// The enumerator's name, such as "wvWinXP"; empty for a value outside the enumeration.
std::string_view WindowsVersionName(TWindowsVersion version);

}  // namespace tavorin
