#include "chime/hourlychime.h"

#include <cmath>

namespace tavorin {

namespace {

constexpr std::int64_t kHourMs = 3600000;
constexpr std::int64_t kLatestMs = 60000;  // a full hour longer ago than this is not chimed for
// Dates before 1899-12-30 use another sign convention and were never a clock's reading.
constexpr double kLastDay = 2958466;  // 10000-01-01

std::optional<std::int64_t> LocalMilliseconds(TDateTime local) {
    if (!std::isfinite(local) || local < 0 || local >= kLastDay)
        return std::nullopt;
    return std::llround(local * kMSecsPerDay);
}

}  // namespace

int ChimeHourOrDefault(std::int64_t stored, int fallback) {
    return stored >= 0 && stored <= 23 ? static_cast<int>(stored) : fallback;
}

bool IsQuietHour(const TChimeChoices& choices, int hour) {
    const int from = ChimeHourOrDefault(choices.QuietFrom, TChimeChoices::kDefaultQuietFrom);
    const int to = ChimeHourOrDefault(choices.QuietTo, TChimeChoices::kDefaultQuietTo);
    if (from == to)
        return false;
    if (from < to)
        return hour >= from && hour < to;
    return hour >= from || hour < to;
}

bool THourlyChime::IsChimeTick(TDateTime local, const TChimeChoices& choices) {
    const std::optional<std::int64_t> now = LocalMilliseconds(local);
    const std::optional<std::int64_t> previous = previous_;
    previous_ = now;
    if (!now || !previous)
        return false;
    const std::int64_t hour = *now / kHourMs * kHourMs;
    // The clock going back (the repeated hour, the clock set back) crosses no hour on its way.
    if (*previous >= hour || *now - hour > kLatestMs)
        return false;
    if (lastChimed_ == hour)
        return false;
    if (!choices.On || IsQuietHour(choices, static_cast<int>(hour / kHourMs % 24)))
        return false;
    lastChimed_ = hour;
    return true;
}

}  // namespace tavorin
