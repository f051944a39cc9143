// Other zones at a glance on Windows: stored choices, the zones' rules from the registry, their times now.
#include "timezones/zoneclocks.h"

#include <algorithm>
#include "controls/datetimepicker.h"
#include "hgeneral.h"
#include "settings/userchoices.h"
#include "strings.h"
#include "timezones/systemzone.h"

namespace tavorin {

namespace {

TZoneConversionCalls LookUpCalls() {
    TZoneConversionCalls calls;
    // Looked up, not imported: GetTimeZoneInformationForYear came with Vista, and Windows 9x has neither.
    if (HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll")) {
        // Each pointer is filled or left null on its own, so callers test the one they are about
        // to use. kernel32 is loaded in every Win32 process, and GetModuleHandleW takes no
        // reference that would have to be released.
        calls.ForYear = reinterpret_cast<decltype(calls.ForYear)>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "GetTimeZoneInformationForYear")));
        calls.ToLocal = reinterpret_cast<decltype(calls.ToLocal)>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "SystemTimeToTzSpecificLocalTime")));
    }
    return calls;
}

// Cuts the name to units - 1 characters and ends it with a NUL. units must be at least 1, because
// 0 would wrap round in the subtraction.
void CopyName(WCHAR* target, std::size_t units, const std::u16string& name) {
    const std::size_t n = std::min(units - 1, name.size());
    std::copy_n(name.begin(), n, reinterpret_cast<char16_t*>(target));
    target[n] = L'\0';
}

// The record the system's calls take for the year: the system's view of the zone's key where it has one.
TIME_ZONE_INFORMATION YearRecord(const TOtherZone& zone, int year) {
    const TZoneConversionCalls& calls = ZoneConversionCalls();
    // The range keeps the cast to USHORT below lossless; a year outside it goes to the portable
    // rules at the end.
    if (calls.ForYear && year > 0 && year < 30000) {
        DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
        const TIME_ZONE_INFORMATION base = ToSystemZone(zone.rules.base);
        dynamic.Bias = base.Bias;
        dynamic.StandardDate = base.StandardDate;
        dynamic.StandardBias = base.StandardBias;
        dynamic.DaylightDate = base.DaylightDate;
        dynamic.DaylightBias = base.DaylightBias;
        // The key name is what lets the system find the zone's own yearly data; the flag below
        // must be FALSE for that data to be used.
        CopyName(dynamic.TimeZoneKeyName, std::size(dynamic.TimeZoneKeyName), zone.choice.keyName);
        dynamic.DynamicDaylightTimeDisabled = FALSE;
        TIME_ZONE_INFORMATION result{};
        // A refusal is no error here: control falls through to the rules already read from the
        // registry.
        if (calls.ForYear(static_cast<USHORT>(year), &dynamic, &result))
            return result;
    }
    return ToSystemZone(RulesForYear(zone.rules, year));
}

}  // namespace

TZoneConversionCalls& ZoneConversionCalls() {
    // Looked up once, on the first call. The reference lets a test replace a pointer, and later
    // conversions then use the replacement.
    static TZoneConversionCalls calls = LookUpCalls();
    return calls;
}

TOtherZoneChoices ReadOtherZoneChoices() {
    TOtherZoneChoices choices;
    for (int i = 0; i < kMaxOtherZones; ++i)
        if (const auto text = win::ReadUserText(win::kOtherZoneValues[i]))
            choices[i] = ParseOtherZone(win::ToU16(*text));
    return choices;
}

bool WriteOtherZoneChoice(int slot, const std::optional<TOtherZoneChoice>& choice) {
    if (slot < 0 || slot >= kMaxOtherZones)
        return false;
    // An empty key name counts as an empty slot too. The result is true whatever the deletion did.
    if (!choice || choice->keyName.empty()) {
        win::DeleteUserChoice(win::kOtherZoneValues[slot]);
        return true;
    }
    // The text is parsed back before it is stored, so a choice that ReadOtherZoneChoices would
    // drop is refused instead of written.
    const std::u16string text = FormatOtherZone(*choice);
    if (!ParseOtherZone(text))
        return false;  // a key name no zone can have
    return win::WriteUserText(win::kOtherZoneValues[slot], win::ToWide(text));
}

std::vector<TOtherZone> LoadOtherZones(HKEY root) {
    std::vector<TOtherZone> zones;
    for (const auto& choice : ReadOtherZoneChoices()) {
        if (!choice)
            continue;
        std::u16string display;
        auto rules = ReadZoneRules(win::ToWide(choice->keyName), &display, win::IsWindowsNT(), root);
        if (!rules)
            continue;
        // The default label goes into this copy only; the stored choice keeps its empty label. As
        // skipped slots leave no gap, an index in the result is not a slot number.
        TOtherZone zone{*choice, std::move(*rules)};
        if (zone.choice.label.empty())
            zone.choice.label = DefaultZoneLabel(display, zone.choice.keyName);
        zones.push_back(std::move(zone));
    }
    return zones;
}

TDateTime OtherZoneLocalTime(const TOtherZone& zone, TDateTime utc) {
    const TZoneConversionCalls& calls = ZoneConversionCalls();
    const SYSTEMTIME utcTime = win::ToSystemTime(utc);
    // SYSTEMTIME has no year 0, so such an instant goes straight to the portable rules.
    if (calls.ToLocal && utcTime.wYear != 0) {
        // The year as the zone's standard time counts it, as the portable rules take it.
        const SYSTEMTIME standard = win::ToSystemTime(utc - zone.rules.base.bias / 1440.0);
        const TIME_ZONE_INFORMATION record = YearRecord(zone, standard.wYear ? standard.wYear : utcTime.wYear);
        SYSTEMTIME local{};
        if (calls.ToLocal(&record, &utcTime, &local))
            return win::FromSystemTime(local);
    }
    return ZoneLocalTime(zone.rules, utc);
}

std::vector<TZoneTime> OtherZoneTimes(const std::vector<TOtherZone>& zones, const TLocalReading& reading) {
    std::vector<TZoneTime> times;
    // Worked out once, so that all the zones show the same instant. A local 14:00 with an offset
    // of 7200 seconds gives 12:00 UTC.
    const TDateTime utc = reading.Local - reading.OffsetSeconds / 86400.0;
    for (const TOtherZone& zone : zones) {
        const TDateTime local = OtherZoneLocalTime(zone, utc);
        times.push_back({zone.choice.label, local, DayDifference(local, reading.Local)});
    }
    return times;
}

}  // namespace tavorin
