// Failures of system calls reported with the system's own text for the error code.
#pragma once
#include <windows.h>
#include "base/errors.h"

namespace tavorin::win {

class EOSError : public EError {
  public:
    explicit EOSError(DWORD code);
    DWORD ErrorCode() const noexcept { return FCode; }

  private:
    DWORD FCode;
};

// The system's message for an error code, without the trailing line break.
std::wstring SystemErrorText(DWORD code);
// Raises EOSError for GetLastError().
[[noreturn]] void RaiseLastOSError();

}  // namespace tavorin::win
