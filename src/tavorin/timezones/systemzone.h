// The system's time zone: reading it, setting it with the privilege it needs, and the registry's zone list.
#pragma once
#include <windows.h>
#include <optional>
#include <string>
#include <vector>
#include "timezones/otherzones.h"
#include "timezones/zoneinfo.h"

namespace tavorin {

TZoneInfo FromSystemZone(const TIME_ZONE_INFORMATION& tzi);
TIME_ZONE_INFORMATION ToSystemZone(const TZoneInfo& info);

TIME_ZONE_INFORMATION CurrentSystemZone();
// Enables "SeSystemtimePrivilege" for the process (on NT; left on afterwards), then sets the zone. A process
// without the right leaves the zone as it was: that is not an error here.
void SetSystemZone(const TIME_ZONE_INFORMATION& tzi);
void EnableSystemTimePrivilege();

// "SOFTWARE\Microsoft\Windows NT\CurrentVersion\Time Zones" on NT, else the Windows 9x key.
const wchar_t* TimeZonesKeyPath(bool windowsNT);
// Every zone under the key in the registry's enumeration order, normalised; wide calls on NT, ANSI ones elsewhere.
// A missing or unreadable key gives an empty list; a subkey that cannot be opened is left out; a missing
// string value reads as empty.
std::vector<TZoneEntry> ReadRegistryZones(bool windowsNT, HKEY root = HKEY_LOCAL_MACHINE);
std::vector<TZoneEntry> ReadRegistryZones(bool windowsNT, HKEY root, const std::wstring& keyPath);

// One zone's rules by its key name, with its "Dynamic DST" years when it has them, and its display name; nothing
// when the key is missing or its "TZI" value is damaged. Damaged years are left out.
std::optional<TZoneRules> ReadZoneRules(const std::wstring& keyName, std::u16string* display, bool windowsNT,
                                        HKEY root = HKEY_LOCAL_MACHINE);

}  // namespace tavorin
