// Program-wide paths and parameters, set once at start-up and read-only afterwards.
#pragma once
#include <string>
#include <vector>
#include "base/winversion.h"

namespace tavorin::win {

struct TProgramValues {
    std::wstring ExeName;
    std::wstring ProgramDir, ProgramDirSlash;
    std::wstring TempDir, TempDirSlash;
    std::wstring SystemDir, SystemDirSlash;
    std::wstring CommandParams;
    std::vector<std::wstring> Params;  // parameters from the first on
    bool IsWindowsNT = false;
};

// Seeds the random generator and fills the values; runs first at start-up.
void InitProgramValues();
const TProgramValues& ProgramValues();

inline const std::wstring& ExeName() { return ProgramValues().ExeName; }
inline const std::wstring& ProgramDir() { return ProgramValues().ProgramDir; }
inline const std::wstring& ProgramDirSlash() { return ProgramValues().ProgramDirSlash; }
inline const std::wstring& TempDir() { return ProgramValues().TempDir; }
inline const std::wstring& TempDirSlash() { return ProgramValues().TempDirSlash; }
inline const std::wstring& SystemDir() { return ProgramValues().SystemDir; }
inline const std::wstring& SystemDirSlash() { return ProgramValues().SystemDirSlash; }
inline const std::wstring& CommandParams() { return ProgramValues().CommandParams; }
inline bool IsWindowsNT() { return ProgramValues().IsWindowsNT; }

// The class of the running Windows from the ANSI version query.
TWindowsVersion QueryWindowsVersion();

}  // namespace tavorin::win
