// The player's error: a device that cannot be opened or queried.
#pragma once

#include "base/errors.h"

namespace tavorin {

class EMCIDeviceError : public EError {
  public:
    using EError::EError;
};

}  // namespace tavorin
