// The process's clock on Windows: UTC and the zone in force asked of the system at every reading. The C runtimes
// read the zone once per process, so a zone applied in the time-zone dialog or in the Control Panel would not
// reach a running program through them.
#pragma once
#include <windows.h>
#include <cstdint>
#include "base/datetime.h"

namespace tavorin::win {

// What the clock asks of the system, and the two calls that change the system's clock; tests pass a fake, so
// that no test sets the computer's time or zone.
class TSystemTimeCalls {
  public:
    virtual ~TSystemTimeCalls() = default;
    // GetSystemTimeAsFileTime: 100-nanosecond steps since 1601-01-01 UTC.
    virtual std::uint64_t UtcFileTime() = 0;
    // GetTimeZoneInformation: the zone and which of its periods is in force (TIME_ZONE_ID_*).
    virtual DWORD CurrentZone(TIME_ZONE_INFORMATION& zone) = 0;
    // SetLocalTime and SetTimeZoneInformation (the caller enables the privilege); true when the system took it.
    virtual bool SetLocal(const SYSTEMTIME& local) = 0;
    virtual bool SetTimeZone(const TIME_ZONE_INFORMATION& zone) = 0;
};

// The system's own calls.
TSystemTimeCalls& SystemTimeCalls();
// The calls installed last by InstallWindowsClock; the system's own before any installation.
TSystemTimeCalls& TimeCalls();

// Minutes to add to UTC for local time under the zone and period GetTimeZoneInformation reported; false for
// TIME_ZONE_ID_INVALID.
bool ZoneOffsetMinutes(const TIME_ZONE_INFORMATION& zone, DWORD zoneId, std::int32_t& offset);
// A UTC FILETIME count moved by the offset, as a date-time to the millisecond.
TDateTime FileTimeToDateTime(std::uint64_t fileTime, std::int32_t offsetMinutes);

// Reads UTC, then the zone in force. When the zone cannot be read the offset read last is used (none yet: UTC).
class TWindowsLocalClock {
  public:
    explicit TWindowsLocalClock(TSystemTimeCalls& calls) : FCalls(&calls) {}
    TLocalReading Read();

  private:
    TSystemTimeCalls* FCalls;
    std::int32_t FLastOffset = 0;
};

// The zone's offset (local time − UTC, in seconds) at an instant given in UTC, by the rules of the zone in force
// now (SystemTimeToTzSpecificLocalTime); the offset of ReadLocalClock() when the system cannot tell.
std::int32_t ZoneOffsetSecondsAt(TDateTime utc);

// Sets the system's clock to a local time. Windows turns it into UTC with the daylight-saving period in force
// when the call is made, so a time in the other period would land an hour off; a second call converts with the
// period the first one brought in (what Windows advises for SetLocalTime). False when the system refused.
bool SetSystemLocalTime(const SYSTEMTIME& local, TSystemTimeCalls& calls = TimeCalls());

// Makes TWindowsLocalClock on the given calls the process's clock (Now(), ReadLocalClock()) and the calls those
// of TimeCalls(). The calls must outlive the installation (or a later one); ResetClockSource() removes the clock.
void InstallWindowsClock(TSystemTimeCalls& calls = SystemTimeCalls());

}  // namespace tavorin::win
