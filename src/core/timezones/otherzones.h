// Other zones at a glance: the stored choice of a zone and its label, a zone's local time from its rules, and the
// texts of the date/time bar's extra line and of the tray tip.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/datetime.h"
#include "timezones/zoneinfo.h"

namespace tavorin {

// At most this many zones are shown beside the local time.
constexpr int kMaxOtherZones = 3;
// A label longer than this is cut (the bar's line and the tip have little room).
constexpr std::size_t kMaxZoneLabel = 24;
// Registry key names are at most 255 characters.
constexpr std::size_t kMaxZoneKeyName = 255;

// One chosen zone: the key name under the registry's "Time Zones" and the label shown before its time.
struct TOtherZoneChoice {
    std::u16string keyName;
    std::u16string label;
    friend bool operator==(const TOtherZoneChoice&, const TOtherZoneChoice&) = default;
};

// The stored text: the key name, a tab, the label. Neither may hold a control character; the label is cut to
// kMaxZoneLabel first (LabelForStore).
std::u16string FormatOtherZone(const TOtherZoneChoice& choice);
// Nothing for a damaged text: no tab, an empty or overlong key name, a control character, an overlong label.
std::optional<TOtherZoneChoice> ParseOtherZone(std::u16string_view text);

// A label as it is kept: control characters become blanks, outer blanks go, at most kMaxZoneLabel units (a cut
// never splits a surrogate pair).
std::u16string LabelForStore(std::u16string_view label);
// The label a newly chosen zone gets: the first place of its display name ("(UTC+09:00) Osaka, Sapporo, Tokyo"
// gives "Osaka"), else its key name without " Standard Time".
std::u16string DefaultZoneLabel(std::u16string_view display, std::u16string_view keyName);

// A zone's rules: the record of its key and, when it has them, the rules of single years ("Dynamic DST").
struct TZoneRules {
    TZoneInfo base;
    std::map<int, TZoneInfo> years;  // by year; empty without dynamic rules
};

// The rules in force in a year: the year's own, the first year's before it, the last year's after it, the latest
// earlier year's for a gap; the base record without dynamic rules.
const TZoneInfo& RulesForYear(const TZoneRules& rules, int year);

// Whether daylight saving is in force at an instant of UTC, by the system's reading of the record: the daylight
// change date is read in standard time, the standard change date in daylight time, a change date of year 0 is the
// n-th (5: last) weekday of its month, and a daylight date later in the year than the standard one (southern
// hemisphere) means daylight saving runs across the new year.
bool DaylightInForce(const TZoneInfo& zone, TDateTime utc);
// The zone's local time at an instant of UTC (date-time values; whole milliseconds).
TDateTime ZoneLocalTime(const TZoneInfo& zone, TDateTime utc);
TDateTime ZoneLocalTime(const TZoneRules& rules, TDateTime utc);

// The calendar days between the zone's local date and the local date (-1: the day before).
int DayDifference(TDateTime zoneLocal, TDateTime local);

// One zone's entry: "Tokyo 22:05", with " +1" or " -1" when its day is not the local one.
struct TZoneTime {
    std::u16string label;
    TDateTime zoneLocal = 0;
    int dayDifference = 0;
};
// "22:05" (24 hours, as short as the line needs).
std::u16string ZoneClockText(TDateTime zoneLocal);
std::u16string ZoneEntryText(const TZoneTime& zone);
// The bar's line: the entries joined by " · ". Empty without zones.
std::u16string ZonesLineText(const std::vector<TZoneTime>& zones);

// The tray tip: the first lines (date and time) cut to the limit, then one line per zone as long as a whole line
// still fits; a zone's line is never cut. limit is the tip's characters without its terminator.
constexpr std::size_t kTrayTipLimit = 127;
std::u16string TrayTipText(std::u16string_view dateAndTime, const std::vector<TZoneTime>& zones,
                           std::size_t limit = kTrayTipLimit);

// The first count units of text, one fewer when that would split a surrogate pair.
std::u16string_view CutText(std::u16string_view text, std::size_t count);

}  // namespace tavorin
