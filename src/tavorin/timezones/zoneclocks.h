// Other zones at a glance on Windows: the chosen zones kept under the user's choices ("OtherZone1".."OtherZone3"),
// their rules read from the registry's zone list, and their local times now.
#pragma once
#include <windows.h>
#include <array>
#include <optional>
#include <string>
#include <vector>
#include "base/datetime.h"
#include "timezones/otherzones.h"

namespace tavorin {

// The stored choices, slot by slot; a missing or damaged value is an empty slot.
using TOtherZoneChoices = std::array<std::optional<TOtherZoneChoice>, kMaxOtherZones>;
TOtherZoneChoices ReadOtherZoneChoices();
// Stores one slot (an empty one removes its value); the label is cleaned and cut as it is kept.
bool WriteOtherZoneChoice(int slot, const std::optional<TOtherZoneChoice>& choice);

// A chosen zone ready to show: its label and rules, and the record with the key name for the system's calls.
struct TOtherZone {
    TOtherZoneChoice choice;
    TZoneRules rules;
};
// The chosen zones in slot order, without empty slots and zones the registry no longer lists.
std::vector<TOtherZone> LoadOtherZones(HKEY root = HKEY_LOCAL_MACHINE);

// The zone's local time at an instant of UTC: the system's conversion with the year's rules of the zone
// (GetTimeZoneInformationForYear where the system has it, else the registry's own years), the portable rules
// when the system has no conversion or refuses it.
TDateTime OtherZoneLocalTime(const TOtherZone& zone, TDateTime utc);
// Every zone's time and day against one reading of the local clock.
std::vector<TZoneTime> OtherZoneTimes(const std::vector<TOtherZone>& zones, const TLocalReading& reading);

// Seam for tests: the system's two calls, looked up in kernel32 (null where the system lacks them).
struct TZoneConversionCalls {
    BOOL(WINAPI* ForYear)(USHORT, PDYNAMIC_TIME_ZONE_INFORMATION, LPTIME_ZONE_INFORMATION) = nullptr;
    BOOL(WINAPI* ToLocal)(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*, LPSYSTEMTIME) = nullptr;
};
TZoneConversionCalls& ZoneConversionCalls();

}  // namespace tavorin
