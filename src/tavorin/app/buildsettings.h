// Addresses set by the build (TAVORIN_SUPPORT_MAIL and TAVORIN_HOME_PAGE in CMake).
#pragma once

namespace tavorin {

inline constexpr const wchar_t* kSupportMailAddress = TAVORIN_SUPPORT_MAIL_W;
inline constexpr const wchar_t* kHomePageAddress = TAVORIN_HOME_PAGE_W;

}  // namespace tavorin
