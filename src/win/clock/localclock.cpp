// The process's clock on Windows: UTC and the zone in force asked of the system at every reading.
#include "clock/localclock.h"
#include <cmath>
#include <memory>
#include "controls/datetimepicker.h"

namespace tavorin::win {

namespace {

// 1601-01-01, the start of FILETIME, as a day number of the date-time values (days since 1899-12-30).
constexpr std::int64_t kFileTimeEpochDay = -109205;
constexpr std::int64_t kMSecsPerDayInt = 86400000;

class TRealSystemTimeCalls final : public TSystemTimeCalls {
  public:
    std::uint64_t UtcFileTime() override {
        FILETIME ft{};
        ::GetSystemTimeAsFileTime(&ft);
        // The high half is widened before the shift, because shifting a 32-bit value by 32 is
        // undefined.
        return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    }
    DWORD CurrentZone(TIME_ZONE_INFORMATION& zone) override { return ::GetTimeZoneInformation(&zone); }
    bool SetLocal(const SYSTEMTIME& local) override { return ::SetLocalTime(&local) != FALSE; }
    bool SetTimeZone(const TIME_ZONE_INFORMATION& zone) override { return ::SetTimeZoneInformation(&zone) != FALSE; }
};

// Not owned; null until InstallWindowsClock sets it, and TimeCalls() then falls back to the
// system's calls.
TSystemTimeCalls* g_installedCalls = nullptr;

}  // namespace

TSystemTimeCalls& SystemTimeCalls() {
    static TRealSystemTimeCalls calls;
    return calls;
}

TSystemTimeCalls& TimeCalls() {
    return g_installedCalls ? *g_installedCalls : SystemTimeCalls();
}

// UTC = local time + bias, the period's own bias added to the zone's.
bool ZoneOffsetMinutes(const TIME_ZONE_INFORMATION& zone, DWORD zoneId, std::int32_t& offset) {
    // Summed in 64 bits, so extreme values in a damaged zone cannot overflow before the range
    // check below.
    std::int64_t bias = zone.Bias;
    if (zoneId == TIME_ZONE_ID_DAYLIGHT)
        bias += zone.DaylightBias;
    else if (zoneId == TIME_ZONE_ID_STANDARD)
        bias += zone.StandardBias;
    else if (zoneId != TIME_ZONE_ID_UNKNOWN)
        return false;
    // A damaged zone cannot move the clock further than a day either way.
    if (bias < -1440 || bias > 1440)
        return false;
    // The sign turns from "add to local" to "add to UTC": Bias -60 with DaylightBias -60 gives
    // -120, so offset 120. On the false returns above, offset keeps the caller's value, which
    // Read() relies on.
    offset = static_cast<std::int32_t>(-bias);
    return true;
}

TDateTime FileTimeToDateTime(std::uint64_t fileTime, std::int32_t offsetMinutes) {
    const std::int64_t ms = static_cast<std::int64_t>(fileTime / 10000) + std::int64_t{offsetMinutes} * 60000;
    std::int64_t day = ms / kMSecsPerDayInt;
    std::int64_t msOfDay = ms % kMSecsPerDayInt;
    // C++ division truncates toward zero, so a moment before the epoch needs a borrowed day:
    // -3600000 ms gives day 0 and -3600000, corrected to day -1 and 82800000, which is 23:00.
    if (msOfDay < 0) {
        --day;
        msOfDay += kMSecsPerDayInt;
    }
    const auto whole = static_cast<int>(msOfDay);
    const TDateTime time = EncodeTime(whole / 3600000, whole / 60000 % 60, whole / 1000 % 60, whole % 1000);
    return ComposeDateTime(static_cast<double>(day + kFileTimeEpochDay), time);
}

TLocalReading TWindowsLocalClock::Read() {
    const std::uint64_t utc = FCalls->UtcFileTime();
    TIME_ZONE_INFORMATION zone{};
    const DWORD id = FCalls->CurrentZone(zone);
    // Starts from the last good offset, so a failed zone reading leaves that one in use.
    std::int32_t offset = FLastOffset;
    if (ZoneOffsetMinutes(zone, id, offset))
        FLastOffset = offset;
    return {FileTimeToDateTime(utc, offset), offset * 60};
}

std::int32_t ZoneOffsetSecondsAt(TDateTime utc) {
    const SYSTEMTIME at = ToSystemTime(utc);
    TIME_ZONE_INFORMATION zone{};
    SYSTEMTIME local{};
    if (at.wYear == 0 || ::GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID ||
        !::SystemTimeToTzSpecificLocalTime(&zone, &at, &local))
        return ReadLocalClock().OffsetSeconds;
    // Day fractions are inexact doubles, so an hour's difference may come out slightly below 3600;
    // rounding, not truncation, keeps the second right.
    return static_cast<std::int32_t>(std::lround((FromSystemTime(local) - FromSystemTime(at)) * 86400));
}

bool SetSystemLocalTime(const SYSTEMTIME& local, TSystemTimeCalls& calls) {
    // The second call is made only when the first succeeded.
    return calls.SetLocal(local) && calls.SetLocal(local);
}

void InstallWindowsClock(TSystemTimeCalls& calls) {
    g_installedCalls = &calls;
    // The lambda shares ownership, so the clock and its remembered offset live as long as any copy
    // of the lambda.
    auto clock = std::make_shared<TWindowsLocalClock>(calls);
    SetLocalClockSource([clock] { return clock->Read(); });
}

}  // namespace tavorin::win
