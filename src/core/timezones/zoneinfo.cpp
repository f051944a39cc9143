// The time-zone record rules of the zone list.
#include "timezones/zoneinfo.h"

#include <algorithm>
#include <cstring>

namespace tavorin {

namespace {

// Converts time-zone records to and from their 44-byte little-endian form, and sorts and searches
// a list of them. ReadTzi and WriteTzi use the same offsets: three 4-byte biases, then two 16-byte
// dates at 12 and 28. SortZones relies on ZoneBefore for its order. FindZone normalises only the
// record it looks for, so the rows of the list should have been through NormalizeZone already for
// their biases to compare equal.
std::int32_t ReadInt32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift, so a high top byte cannot overflow a
    // signed int. The bytes C4 FF FF FF give -60.
    const std::uint32_t v =
        std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

std::uint16_t ReadUInt16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

TZoneSystemTime ReadSystemTime(const std::uint8_t* p) {
    TZoneSystemTime t;
    t.year = ReadUInt16(p);
    t.month = ReadUInt16(p + 2);
    t.dayOfWeek = ReadUInt16(p + 4);
    t.day = ReadUInt16(p + 6);
    t.hour = ReadUInt16(p + 8);
    t.minute = ReadUInt16(p + 10);
    t.second = ReadUInt16(p + 12);
    t.milliseconds = ReadUInt16(p + 14);
    return t;
}

void WriteInt32(std::uint8_t* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void WriteUInt16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void WriteSystemTime(std::uint8_t* p, const TZoneSystemTime& t) {
    // The day of week stands before the day, matching the offsets in ReadSystemTime.
    const std::uint16_t fields[] = {t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second, t.milliseconds};
    for (int i = 0; i < 8; ++i)
        WriteUInt16(p + 2 * i, fields[i]);
}

bool SameBiases(const TZoneInfo& a, const TZoneInfo& b) {
    return a.bias == b.bias && a.standardBias == b.standardBias && a.daylightBias == b.daylightBias;
}

}  // namespace

void ReadTzi(std::span<const std::uint8_t> tzi, TZoneInfo& info) {
    std::array<std::uint8_t, kTziSize> buffer{};
    // An empty span may have a null data pointer, which memcpy must not be given. A value of just
    // 12 bytes yields the biases and all-zero dates, which NormalizeZone takes as no change dates.
    if (!tzi.empty())
        std::memcpy(buffer.data(), tzi.data(), std::min(tzi.size(), buffer.size()));
    info.bias = ReadInt32(&buffer[0]);
    info.standardBias = ReadInt32(&buffer[4]);
    info.daylightBias = ReadInt32(&buffer[8]);
    info.standardDate = ReadSystemTime(&buffer[12]);
    info.daylightDate = ReadSystemTime(&buffer[28]);
}

std::array<std::uint8_t, kTziSize> WriteTzi(const TZoneInfo& info) {
    std::array<std::uint8_t, kTziSize> bytes{};
    WriteInt32(&bytes[0], info.bias);
    WriteInt32(&bytes[4], info.standardBias);
    WriteInt32(&bytes[8], info.daylightBias);
    WriteSystemTime(&bytes[12], info.standardDate);
    WriteSystemTime(&bytes[28], info.daylightDate);
    return bytes;
}

void SetZoneName(std::array<char16_t, TZoneInfo::kNameUnits>& field, std::u16string_view name) {
    // Clearing first removes the tail of a longer old name, which would otherwise upset FindZone's
    // comparison of all 32 units; the last unit stays 0 as terminator.
    field.fill(0);
    const std::size_t n = std::min(name.size(), field.size() - 1);
    std::copy_n(name.begin(), n, field.begin());
}

std::u16string ZoneName(const std::array<char16_t, TZoneInfo::kNameUnits>& field) {
    // A field without a zero gives all 32 units, since find then returns the end.
    const auto end = std::find(field.begin(), field.end(), u'\0');
    return std::u16string(field.begin(), end);
}

void NormalizeZone(TZoneInfo& info) {
    if (info.standardDate.month == 0)
        info.standardBias = 0;
    if (info.daylightDate.month == 0)
        info.daylightBias = 0;
}

bool ZoneBefore(const TZoneInfo& a, const TZoneInfo& b) {
    if (a.bias != b.bias)
        return a.bias > b.bias;
    if (a.standardBias != b.standardBias)
        return a.standardBias > b.standardBias;
    // Equal biases give false, the strict order that SortZones needs to stay stable.
    return a.daylightBias > b.daylightBias;
}

void SortZones(std::vector<TZoneEntry>& zones) {
    for (std::size_t i = 1; i < zones.size(); ++i) {
        std::size_t j = i;
        // Moves only past entries it strictly precedes, which keeps equal entries in their order.
        while (j > 0 && ZoneBefore(zones[i].info, zones[j - 1].info))
            --j;
        // Moves entry i to j and shifts those between up by one. Biases -60, 0, 300 become 0, -60,
        // 300 and then 300, 0, -60.
        if (j != i)
            std::rotate(zones.begin() + static_cast<std::ptrdiff_t>(j), zones.begin() + static_cast<std::ptrdiff_t>(i),
                        zones.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

int FindZone(const std::vector<TZoneEntry>& zones, TZoneInfo current) {
    NormalizeZone(current);
    auto find = [&](auto matches) {
        for (std::size_t i = 0; i < zones.size(); ++i)
            if (matches(zones[i].info))
                return static_cast<int>(i);
        return -1;
    };
    int row =
        find([&](const TZoneInfo& z) { return SameBiases(z, current) && z.standardName == current.standardName; });
    if (row < 0)
        row = find([&](const TZoneInfo& z) { return SameBiases(z, current); });
    // Catches a zone whose daylight time is switched off: its daylight bias was normalised to 0,
    // while the row may still hold -60. An earlier pass wins if another row has the same three
    // biases.
    if (row < 0)
        row =
            find([&](const TZoneInfo& z) { return z.bias == current.bias && z.standardBias == current.standardBias; });
    return row;
}

}  // namespace tavorin
