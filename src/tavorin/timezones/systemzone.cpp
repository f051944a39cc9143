// The system's time zone and the registry's list of zones.
#include "timezones/systemzone.h"
#include <algorithm>
#include <cstring>
#include "clock/localclock.h"
#include "hgeneral.h"
#include "strings.h"

namespace tavorin {

namespace {

// Copied field by field with no calendar check, because a zone's transition date need not be a
// real date: with year 0, month 3, dayOfWeek 0 and day 5 mean the last Sunday of March, every
// year.
TZoneSystemTime FromSystemTime(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

// Filled by position in the order SYSTEMTIME declares its members, weekday before day; swapping
// the two would still compile.
SYSTEMTIME ToSystemTime(const TZoneSystemTime& t) {
    return {t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second, t.milliseconds};
}

// Registry values larger than this are damaged: nothing the zone list reads is anywhere near it.
constexpr DWORD kMaxValueBytes = 64 * 1024;

// Owns one registry handle and closes it on destruction; copying is deleted so that no handle is
// closed twice. Use a fresh object for each key, since Open does not close a handle already held.
class RegKey {
  public:
    RegKey() = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey() {
        if (key_)
            ::RegCloseKey(key_);
    }
    // The wide flag picks the Unicode or the ANSI call, and the functions below pass the same flag
    // on for a key's names and values. After a failure the handle is null, so the destructor has
    // nothing to close.
    bool Open(HKEY parent, const std::wstring& path, bool wide) {
        LONG r = wide ? ::RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key_)
                      : ::RegOpenKeyExA(parent, win::WideToAnsi(path).c_str(), 0, KEY_READ, &key_);
        if (r != ERROR_SUCCESS)
            key_ = nullptr;
        return key_ != nullptr;
    }
    HKEY Get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// ERROR_NO_MORE_ITEMS ends the enumeration; other failures (a name too long for a zone key) skip one subkey.
LONG SubkeyName(HKEY key, DWORD index, bool wide, std::wstring& out) {
    // In and out: on entry the buffer's capacity with the terminator, on success the name's length
    // without it. That is why the name is built from n rather than by searching for a terminator.
    DWORD n = 256;
    if (wide) {
        wchar_t name[256];
        LONG r = ::RegEnumKeyExW(key, index, name, &n, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_SUCCESS)
            out.assign(name, n);
        return r;
    }
    char name[256];
    LONG r = ::RegEnumKeyExA(key, index, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_SUCCESS)
        out = win::AnsiToWide(std::string_view(name, n));
    return r;
}

// The raw bytes of a value; empty when it is missing, too large or of another type than wanted.
std::vector<BYTE> ValueBytes(HKEY key, const wchar_t* name, bool wide, std::initializer_list<DWORD> types) {
    const std::string ansiName = win::WideToAnsi(name);
    auto query = [&](DWORD* type, BYTE* data, DWORD* size) {
        return wide ? ::RegQueryValueExW(key, name, nullptr, type, data, size)
                    : ::RegQueryValueExA(key, ansiName.c_str(), nullptr, type, data, size);
    };
    // The first query passes no buffer and learns only type and size, so a value of the wrong type
    // or an excessive size is turned away before anything is allocated.
    DWORD type = 0, size = 0;
    if (query(&type, nullptr, &size) != ERROR_SUCCESS || size > kMaxValueBytes ||
        std::find(types.begin(), types.end(), type) == types.end())
        return {};
    std::vector<BYTE> bytes(size);
    // An empty value needs no second query. If the value grew between the two queries, the second
    // fails and the result is empty, as for a missing one.
    if (size > 0 && query(&type, bytes.data(), &size) != ERROR_SUCCESS)
        return {};
    // The value may also have shrunk in between; only the bytes really delivered are kept.
    bytes.resize(std::min<std::size_t>(size, bytes.size()));
    return bytes;
}

// A missing value gives an empty string. REG_EXPAND_SZ is accepted, but its %variables% stay as
// they are stored.
std::wstring StringValue(HKEY key, const wchar_t* name, bool wide) {
    const std::vector<BYTE> bytes = ValueBytes(key, name, wide, {REG_SZ, REG_EXPAND_SZ});
    std::wstring text;
    if (wide) {
        // Whole UTF-16 units only: 7 bytes give 3 units and the odd byte is dropped.
        text.resize(bytes.size() / sizeof(wchar_t));
        if (!text.empty())
            std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    } else {
        text = win::AnsiToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Stored strings may or may not carry their terminator.
    if (auto end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
    return text;
}

// Each name is kept twice, as the full string in the entry and through SetZoneName in the info
// record. The key's own name is not visible from the handle, so the caller fills in keyName.
// Unlike ReadZoneRules, this keeps a zone whose TZI is missing or has another size.
TZoneEntry ReadZone(HKEY key, bool wide) {
    TZoneEntry e;
    e.display = win::ToU16(StringValue(key, L"Display", wide));
    e.standardName = win::ToU16(StringValue(key, L"Std", wide));
    SetZoneName(e.info.standardName, e.standardName);
    e.daylightName = win::ToU16(StringValue(key, L"Dlt", wide));
    SetZoneName(e.info.daylightName, e.daylightName);
    const std::vector<BYTE> tzi = ValueBytes(key, L"TZI", wide, {REG_BINARY});
    ReadTzi(tzi, e.info);
    NormalizeZone(e.info);
    return e;
}

}  // namespace

TZoneInfo FromSystemZone(const TIME_ZONE_INFORMATION& tzi) {
    TZoneInfo info;
    info.bias = tzi.Bias;
    // wchar_t is 16 bits on Windows, so the units can be copied as char16_t. The whole fixed array
    // is copied, terminator and padding included, without measuring the name.
    std::copy_n(reinterpret_cast<const char16_t*>(tzi.StandardName), TZoneInfo::kNameUnits, info.standardName.begin());
    info.standardDate = FromSystemTime(tzi.StandardDate);
    info.standardBias = tzi.StandardBias;
    std::copy_n(reinterpret_cast<const char16_t*>(tzi.DaylightName), TZoneInfo::kNameUnits, info.daylightName.begin());
    info.daylightDate = FromSystemTime(tzi.DaylightDate);
    info.daylightBias = tzi.DaylightBias;
    return info;
}

// The inverse of FromSystemZone. The biases are minutes with UTC = local time + bias, so a zone
// one hour ahead of UTC has -60; the sign is kept both ways.
TIME_ZONE_INFORMATION ToSystemZone(const TZoneInfo& info) {
    TIME_ZONE_INFORMATION tzi{};
    tzi.Bias = info.bias;
    std::copy_n(info.standardName.begin(), TZoneInfo::kNameUnits, reinterpret_cast<char16_t*>(tzi.StandardName));
    tzi.StandardDate = ToSystemTime(info.standardDate);
    tzi.StandardBias = info.standardBias;
    std::copy_n(info.daylightName.begin(), TZoneInfo::kNameUnits, reinterpret_cast<char16_t*>(tzi.DaylightName));
    tzi.DaylightDate = ToSystemTime(info.daylightDate);
    tzi.DaylightBias = info.daylightBias;
    return tzi;
}

TIME_ZONE_INFORMATION CurrentSystemZone() {
    TIME_ZONE_INFORMATION tzi{};
    win::TimeCalls().CurrentZone(tzi);
    return tzi;
}

// Works on the process's own token, so the privilege stays enabled after the return. Failures are
// silent, and SetSystemZone goes on to its call either way.
void EnableSystemTimePrivilege() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    TOKEN_PRIVILEGES tp{};
    if (::LookupPrivilegeValueW(nullptr, L"SeSystemtimePrivilege", &tp.Privileges[0].Luid)) {
        tp.PrivilegeCount = 1;
        tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        ::AdjustTokenPrivileges(token, FALSE, &tp, 0, nullptr, nullptr);
    }
    ::CloseHandle(token);
}

void SetSystemZone(const TIME_ZONE_INFORMATION& tzi) {
    if (win::IsWindowsNT())
        EnableSystemTimePrivilege();
    win::TimeCalls().SetTimeZone(tzi);
}

const wchar_t* TimeZonesKeyPath(bool windowsNT) {
    return windowsNT ? L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones"
                     : L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones";
}

std::vector<TZoneEntry> ReadRegistryZones(bool windowsNT, HKEY root) {
    return ReadRegistryZones(windowsNT, root, TimeZonesKeyPath(windowsNT));
}

// Zones come in the order of enumeration, unsorted. A list key that cannot be opened gives an
// empty list.
std::vector<TZoneEntry> ReadRegistryZones(bool windowsNT, HKEY root, const std::wstring& keyPath) {
    std::vector<TZoneEntry> zones;
    RegKey key;
    if (!key.Open(root, keyPath, windowsNT))
        return zones;
    // A runaway enumeration of a damaged key stops here; Windows has about 140 zones.
    constexpr DWORD kMaxZones = 4096;
    for (DWORD index = 0; index < kMaxZones; ++index) {
        std::wstring name;
        const LONG r = SubkeyName(key.Get(), index, windowsNT, name);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        // Declared inside the loop so that each zone's handle is closed before the next one is
        // opened. A subkey that cannot be read or opened is skipped while the index still
        // advances.
        RegKey zone;
        if (r == ERROR_SUCCESS && zone.Open(key.Get(), name, windowsNT)) {
            zones.push_back(ReadZone(zone.Get(), windowsNT));
            zones.back().keyName = win::ToU16(name);
        }
    }
    return zones;
}

// No result means the name was refused, the key did not open or its TZI has the wrong size;
// display is then left untouched. It may be null. Trouble with the yearly records still returns
// the base rules.
std::optional<TZoneRules> ReadZoneRules(const std::wstring& keyName, std::u16string* display, bool windowsNT,
                                        HKEY root) {
    // An empty name would open the list key itself, and a backslash would reach a key below a
    // zone, so both are refused.
    if (keyName.empty() || keyName.find(L'\\') != std::wstring::npos)
        return std::nullopt;
    RegKey zone;
    if (!zone.Open(root, std::wstring(TimeZonesKeyPath(windowsNT)) + L"\\" + keyName, windowsNT))
        return std::nullopt;
    const std::vector<BYTE> tzi = ValueBytes(zone.Get(), L"TZI", windowsNT, {REG_BINARY});
    if (tzi.size() != kTziSize)
        return std::nullopt;
    TZoneRules rules;
    ReadTzi(tzi, rules.base);
    NormalizeZone(rules.base);
    if (display)
        *display = win::ToU16(StringValue(zone.Get(), L"Display", windowsNT));
    RegKey dynamic;
    if (!dynamic.Open(zone.Get(), L"Dynamic DST", windowsNT))
        return rules;
    // Gives a year only from a REG_DWORD of exactly four bytes within 1601 to 30827, the years
    // SYSTEMTIME allows. The bound also makes the cast to int and the subtraction below free of
    // overflow.
    const auto year = [&](const wchar_t* name) -> std::optional<int> {
        const std::vector<BYTE> v = ValueBytes(dynamic.Get(), name, windowsNT, {REG_DWORD});
        if (v.size() != sizeof(DWORD))
            return std::nullopt;
        DWORD d = 0;
        std::memcpy(&d, v.data(), sizeof d);
        return d >= 1601 && d <= 30827 ? std::optional<int>(static_cast<int>(d)) : std::nullopt;
    };
    const std::optional<int> first = year(L"FirstEntry"), last = year(L"LastEntry");
    // A damaged range keeps the zone's own record; a sane one spans a few decades.
    if (!first || !last || *last < *first || *last - *first > 400)
        return rules;
    // Each value is named by its year in decimal. With FirstEntry 2006 and LastEntry 2010 five
    // names are tried; if "2008" is missing or has the wrong size, years gets the other four and
    // no entry for 2008.
    for (int y = *first; y <= *last; ++y) {
        const std::vector<BYTE> v = ValueBytes(dynamic.Get(), std::to_wstring(y).c_str(), windowsNT, {REG_BINARY});
        if (v.size() != kTziSize)
            continue;
        TZoneInfo info;
        ReadTzi(v, info);
        NormalizeZone(info);
        rules.years[y] = info;
    }
    return rules;
}

}  // namespace tavorin
