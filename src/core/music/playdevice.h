// The one media device the playlist drives: open, play with a completion notice, stop, close, length, position.
#pragma once

#include <cstdint>
#include <string>

namespace tavorin {

// Completion notice codes of the device.
inline constexpr std::uint32_t kNotifySuccessful = 1;
inline constexpr std::uint32_t kNotifySuperseded = 2;
inline constexpr std::uint32_t kNotifyAborted = 4;
inline constexpr std::uint32_t kNotifyFailure = 8;

class TPlayDevice {
  public:
    virtual ~TPlayDevice() = default;
    // Closes what is open, then opens the file; throws EMCIDeviceError when the device refuses it.
    virtual void Open(const std::u16string& fileName) = 0;
    // Result of the last open; 0 when it succeeded.
    virtual std::uint32_t OpenError() const = 0;
    // Starts playing to the end; the completion notice comes later. Results are device error codes, 0 for success;
    // these do nothing when no device is open.
    virtual std::uint32_t Play() = 0;
    virtual std::uint32_t Stop() = 0;
    virtual std::uint32_t Close() = 0;
    // Throw EMCIDeviceError "No MCI device open" when nothing is open.
    virtual std::int64_t Length() = 0;
    virtual std::int64_t Position() = 0;
};

}  // namespace tavorin
