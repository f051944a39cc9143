// The system's time-zone record as the zone list keeps it, the registry's 44-byte "TZI" value, and the rules of the
// time-zone dialog: normalising, ordering from west to east and finding the zone in force.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// The system-time record of a change date: year 0 with a day of week means "the n-th weekday of the month".
struct TZoneSystemTime {
    std::uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    std::uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;
    friend bool operator==(const TZoneSystemTime&, const TZoneSystemTime&) = default;
};

// Fields of the system's 172-byte time-zone structure, in its order. Biases in minutes; UTC = local time + bias.
struct TZoneInfo {
    static constexpr std::size_t kNameUnits = 32;
    std::int32_t bias = 0;
    std::array<char16_t, kNameUnits> standardName{};
    TZoneSystemTime standardDate;
    std::int32_t standardBias = 0;
    std::array<char16_t, kNameUnits> daylightName{};
    TZoneSystemTime daylightDate;
    std::int32_t daylightBias = 0;
    friend bool operator==(const TZoneInfo&, const TZoneInfo&) = default;
};

// Size of the registry's "TZI" value: bias, standard bias, daylight bias, standard date, daylight date.
constexpr std::size_t kTziSize = 44;

// Copies the biases and change dates of a "TZI" value into the record, leaving the names alone. A value of another
// size is damaged: the bytes present (at most 44) are read and the rest count as zero.
void ReadTzi(std::span<const std::uint8_t> tzi, TZoneInfo& info);
// The 44 bytes of the record's biases and dates (the inverse of ReadTzi, for tests and tools).
std::array<std::uint8_t, kTziSize> WriteTzi(const TZoneInfo& info);

// Copies at most 31 characters into a name field, zero-filling the rest.
void SetZoneName(std::array<char16_t, TZoneInfo::kNameUnits>& field, std::u16string_view name);
// The name up to its first zero.
std::u16string ZoneName(const std::array<char16_t, TZoneInfo::kNameUnits>& field);

// A zone without a change date has no use for that period's bias: it is set to 0, as the system reports it.
void NormalizeZone(TZoneInfo& info);

// One row of the zone list: the registry's captions and the record.
struct TZoneEntry {
    std::u16string keyName;  // the subkey's name ("Tokyo Standard Time"), stable across languages
    std::u16string display;
    std::u16string standardName;
    std::u16string daylightName;
    TZoneInfo info;
};

// True when a sorts before b: the greater bias first, then the greater standard bias, then the greater daylight
// bias, so the list runs from the westernmost zone (+720) to the easternmost.
bool ZoneBefore(const TZoneInfo& a, const TZoneInfo& b);
// Stable insertion sort by ZoneBefore: zones with equal biases keep the registry's order.
void SortZones(std::vector<TZoneEntry>& zones);

// The row of the zone in force (normalised here), in three passes each taking the first match: the three biases and
// the standard name (all 32 units); the three biases; bias and standard bias. -1 when none matches.
int FindZone(const std::vector<TZoneEntry>& zones, TZoneInfo current);

}  // namespace tavorin
