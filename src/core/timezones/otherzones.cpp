// Other zones at a glance: stored choices, the rules of a zone's local time, and the line and tip texts.
#include "timezones/otherzones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace tavorin {

namespace {

constexpr std::int64_t kMsPerMinute = 60000;
constexpr std::int64_t kMsPerDay = 86400000;

bool IsControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

bool HasControl(std::u16string_view text) {
    for (char16_t c : text)
        if (IsControl(c))
            return true;
    return false;
}

// Days since 1970-01-01 of a proleptic Gregorian date (valid for every year the program meets).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct TCivil {
    int year;
    unsigned month, day;
};

TCivil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// 1899-12-30, where date-time values count from, in days since 1970-01-01.
const std::int64_t kDateTimeEpoch = DaysFromCivil(1899, 12, 30);

// Milliseconds since 1899-12-30 (whole days stay whole; the program's times are all after that date).
std::int64_t ToMs(TDateTime t) {
    return static_cast<std::int64_t>(std::llround(t * static_cast<double>(kMsPerDay)));
}

TDateTime FromMs(std::int64_t ms) {
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int DaysInMonthOf(int year, unsigned month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2)
        return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    return kDays[month - 1];
}

// The local time (milliseconds since 1899-12-30) at which a change date falls in a year.
std::int64_t ChangeInYear(const TZoneSystemTime& change, int year) {
    const unsigned month = change.month;
    int day = change.day;
    if (change.year == 0) {
        // The n-th given weekday of the month; the fifth is the last one.
        const std::int64_t firstOfMonth = DaysFromCivil(year, month, 1);
        const int firstWeekday = static_cast<int>(((firstOfMonth % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
        const int firstMatch = 1 + (static_cast<int>(change.dayOfWeek % 7) - firstWeekday + 7) % 7;
        day = firstMatch + 7 * (static_cast<int>(change.day) - 1);
        while (day > DaysInMonthOf(year, month))
            day -= 7;
    } else {
        day = std::min(day, DaysInMonthOf(year, month));
    }
    const std::int64_t days = DaysFromCivil(year, month, static_cast<unsigned>(day)) - kDateTimeEpoch;
    return days * kMsPerDay +
           ((std::int64_t(change.hour) * 60 + change.minute) * 60 + change.second) * 1000 + change.milliseconds;
}

bool ValidChange(const TZoneSystemTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.dayOfWeek <= 6 && t.hour < 24 &&
           t.minute < 60 && t.second < 60 && t.milliseconds < 1000;
}

std::int64_t OffsetMs(const TZoneInfo& zone, std::int64_t utcMs) {
    if (zone.daylightDate.month == 0 || zone.standardDate.month == 0)
        return -std::int64_t(zone.bias) * kMsPerMinute;
    const TDateTime utc = FromMs(utcMs);
    const std::int32_t extra = DaylightInForce(zone, utc) ? zone.daylightBias : zone.standardBias;
    return -(std::int64_t(zone.bias) + extra) * kMsPerMinute;
}

int YearOf(std::int64_t localMs) {
    return CivilFromDays(FloorDiv(localMs, kMsPerDay) + kDateTimeEpoch).year;
}

}  // namespace

std::u16string_view CutText(std::u16string_view text, std::size_t count) {
    if (text.size() <= count)
        return text;
    if (count > 0 && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF)
        --count;
    return text.substr(0, count);
}

std::u16string LabelForStore(std::u16string_view label) {
    std::u16string out(label);
    for (char16_t& c : out)
        if (IsControl(c))
            c = u' ';
    const auto first = out.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return {};
    out.erase(0, first);
    out = std::u16string(CutText(out, kMaxZoneLabel));
    while (!out.empty() && out.back() == u' ')
        out.pop_back();
    return out;
}

std::u16string FormatOtherZone(const TOtherZoneChoice& choice) {
    return choice.keyName + u'\t' + LabelForStore(choice.label);
}

std::optional<TOtherZoneChoice> ParseOtherZone(std::u16string_view text) {
    const auto tab = text.find(u'\t');
    if (tab == std::u16string_view::npos)
        return std::nullopt;
    const std::u16string_view key = text.substr(0, tab), label = text.substr(tab + 1);
    if (key.empty() || key.size() > kMaxZoneKeyName || HasControl(key) || key.find(u'\\') != key.npos)
        return std::nullopt;
    if (label.size() > kMaxZoneLabel || HasControl(label))
        return std::nullopt;
    return TOtherZoneChoice{std::u16string(key), std::u16string(label)};
}

std::u16string DefaultZoneLabel(std::u16string_view display, std::u16string_view keyName) {
    std::u16string_view rest = display;
    if (!rest.empty() && rest.front() == u'(') {
        const auto close = rest.find(u')');
        rest = close == rest.npos ? std::u16string_view{} : rest.substr(close + 1);
    }
    rest = rest.substr(0, rest.find(u','));
    std::u16string label = LabelForStore(rest);
    if (!label.empty())
        return label;
    std::u16string_view key = keyName;
    constexpr std::u16string_view kSuffix = u" Standard Time";
    if (key.size() > kSuffix.size() && key.substr(key.size() - kSuffix.size()) == kSuffix)
        key.remove_suffix(kSuffix.size());
    return LabelForStore(key);
}

const TZoneInfo& RulesForYear(const TZoneRules& rules, int year) {
    if (rules.years.empty())
        return rules.base;
    auto it = rules.years.upper_bound(year);
    if (it == rules.years.begin())
        return it->second;  // before the first year: the first year's rules
    return std::prev(it)->second;
}

bool DaylightInForce(const TZoneInfo& zone, TDateTime utc) {
    if (zone.daylightDate.month == 0 || zone.standardDate.month == 0)
        return false;
    if (!ValidChange(zone.daylightDate) || !ValidChange(zone.standardDate))
        return false;
    const std::int64_t utcMs = ToMs(utc);
    // Both changes of the year the zone's standard time is in, as instants of UTC: daylight saving begins at its
    // date read in standard time and ends at the standard date read in daylight time.
    const int year = YearOf(utcMs - (std::int64_t(zone.bias) + zone.standardBias) * kMsPerMinute);
    const std::int64_t begins =
        ChangeInYear(zone.daylightDate, year) + (std::int64_t(zone.bias) + zone.standardBias) * kMsPerMinute;
    const std::int64_t ends =
        ChangeInYear(zone.standardDate, year) + (std::int64_t(zone.bias) + zone.daylightBias) * kMsPerMinute;
    // A daylight period that begins later in the year than it ends runs across the new year (south).
    return begins < ends ? utcMs >= begins && utcMs < ends : utcMs >= begins || utcMs < ends;
}

TDateTime ZoneLocalTime(const TZoneInfo& zone, TDateTime utc) {
    const std::int64_t utcMs = ToMs(utc);
    return FromMs(utcMs + OffsetMs(zone, utcMs));
}

TDateTime ZoneLocalTime(const TZoneRules& rules, TDateTime utc) {
    // The year as the zone's standard time counts it: close enough for the year's rules, whose changes lie
    // well inside the year.
    const std::int64_t utcMs = ToMs(utc);
    const int year = YearOf(utcMs - std::int64_t(rules.base.bias) * kMsPerMinute);
    return ZoneLocalTime(RulesForYear(rules, year), utc);
}

int DayDifference(TDateTime zoneLocal, TDateTime local) {
    return static_cast<int>(FloorDiv(ToMs(zoneLocal), kMsPerDay) - FloorDiv(ToMs(local), kMsPerDay));
}

std::u16string ZoneClockText(TDateTime zoneLocal) {
    const std::int64_t ms = ToMs(zoneLocal);
    const std::int64_t msOfDay = ms - FloorDiv(ms, kMsPerDay) * kMsPerDay;
    const int minutes = static_cast<int>(msOfDay / kMsPerMinute);
    const int h = minutes / 60, m = minutes % 60;
    std::u16string out;
    out += static_cast<char16_t>(u'0' + h / 10);
    out += static_cast<char16_t>(u'0' + h % 10);
    out += u':';
    out += static_cast<char16_t>(u'0' + m / 10);
    out += static_cast<char16_t>(u'0' + m % 10);
    return out;
}

std::u16string ZoneEntryText(const TZoneTime& zone) {
    std::u16string out = zone.label;
    if (!out.empty())
        out += u' ';
    out += ZoneClockText(zone.zoneLocal);
    if (zone.dayDifference != 0) {
        out += zone.dayDifference > 0 ? u" +" : u" -";
        const int n = std::abs(zone.dayDifference);
        if (n >= 10)
            out += static_cast<char16_t>(u'0' + (n / 10) % 10);
        out += static_cast<char16_t>(u'0' + n % 10);
    }
    return out;
}

std::u16string ZonesLineText(const std::vector<TZoneTime>& zones) {
    std::u16string out;
    for (const TZoneTime& z : zones) {
        if (!out.empty())
            out += u" \u00B7 ";
        out += ZoneEntryText(z);
    }
    return out;
}

std::u16string TrayTipText(std::u16string_view dateAndTime, const std::vector<TZoneTime>& zones,
                           std::size_t limit) {
    std::u16string tip(CutText(dateAndTime, limit));
    for (const TZoneTime& z : zones) {
        const std::u16string line = u'\r' + ZoneEntryText(z);
        if (tip.size() + line.size() > limit)
            break;  // the zones keep their order: a later, shorter one does not jump ahead
        tip += line;
    }
    return tip;
}

}  // namespace tavorin
