// Where the clock window goes on a set of monitors.
#include "app/placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavorin {

namespace {

// Chooses the clock window's position from the monitor rectangles, and turns a user's chosen place
// into text and back. A starting place is tried in order: the user's own, the saved one, then a
// corner of the primary monitor. A remembered place is accepted only if the window's pivot would
// be clearly visible on some monitor. Finding the monitor that holds a window goes by overlap
// first and by distance when nothing overlaps. Coordinates are widened to 64 bits before they are
// added or subtracted.
std::int64_t OverlapArea(const TScreenRect& a, const TScreenRect& b) {
    const std::int64_t w = std::int64_t{std::min(a.Right, b.Right)} - std::max(a.Left, b.Left);
    const std::int64_t h = std::int64_t{std::min(a.Bottom, b.Bottom)} - std::max(a.Top, b.Top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance from the point to the rectangle (0 inside).
std::int64_t DistanceSquared(const TScreenRect& r, std::int64_t x, std::int64_t y) {
    // Right and Bottom lie just outside the rectangle, hence the + 1: with Right at 1920, x = 1920
    // is 1 pixel away and x = 1919 is 0.
    const std::int64_t dx = x < r.Left ? r.Left - x : (x >= r.Right ? x - r.Right + 1 : 0);
    const std::int64_t dy = y < r.Top ? r.Top - y : (y >= r.Bottom ? y - r.Bottom + 1 : 0);
    return dx * dx + dy * dy;
}

// The square of kVisibleMargin around (x, y) wholly inside the rectangle; 64-bit, since a kept place may hold
// any int32.
bool SquareInside(const TScreenRect& r, std::int64_t x, std::int64_t y) {
    return x - kVisibleMargin >= r.Left && y - kVisibleMargin >= r.Top && x + kVisibleMargin < r.Right &&
           y + kVisibleMargin < r.Bottom;
}

bool PlaceVisible(const std::vector<TMonitor>& monitors, TScreenPoint place, TScreenPoint pivot) {
    // The pivot is an offset from the window's top left corner. The square around it must fit in a
    // single monitor, so a pivot too close to the seam between two monitors fails on both.
    const std::int64_t x = std::int64_t{place.X} + pivot.X, y = std::int64_t{place.Y} + pivot.Y;
    return std::any_of(monitors.begin(), monitors.end(), [&](const TMonitor& m) { return SquareInside(m.Bounds, x, y); });
}

}  // namespace

int MonitorHolding(const std::vector<TMonitor>& monitors, const TScreenRect& rect) {
    int best = -1;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t area = OverlapArea(monitors[i].Bounds, rect);
        // Strictly greater, so on a tie the earlier monitor wins and mere touching, with area 0,
        // does not count.
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0)
        return best;
    // The window overlaps no monitor, so the one nearest its centre is taken; the result stays -1
    // only for an empty list.
    const std::int64_t cx = (std::int64_t{rect.Left} + rect.Right) / 2, cy = (std::int64_t{rect.Top} + rect.Bottom) / 2;
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t d = DistanceSquared(monitors[i].Bounds, cx, cy);
        if (d < nearest) {
            nearest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

TScreenPoint CornerPlace(const std::vector<TMonitor>& monitors, int width) {
    if (monitors.empty())
        return {0, 0};
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const TMonitor& m) { return m.Primary; });
    // Without a monitor marked primary the first one stands in. A window 301 wide on bounds 0 to
    // 1920 goes to x = 1619.
    const TMonitor& m = primary != monitors.end() ? *primary : monitors.front();
    return {m.Bounds.Right - width, m.Bounds.Top};
}

TScreenPoint StartPlace(const std::vector<TMonitor>& monitors, const TStartPlacing& placing) {
    // The user's place counts only when there is a saved one too, since this return comes before
    // it is looked at.
    if (placing.AlwaysCorner || !placing.Saved)
        return CornerPlace(monitors, placing.Width);
    if (placing.User) {
        const TUserPlace& user = *placing.User;
        // Both device and bounds must match: after a change of resolution or arrangement the
        // user's coordinates may mean another spot, so the saved place is tried instead.
        const bool monitorThere = std::any_of(monitors.begin(), monitors.end(), [&](const TMonitor& m) {
            return m.Device == user.Device && m.Bounds == user.MonitorBounds;
        });
        if (monitorThere && PlaceVisible(monitors, user.Position, placing.Pivot))
            return user.Position;
    }
    if (PlaceVisible(monitors, *placing.Saved, placing.Pivot))
        return *placing.Saved;
    return CornerPlace(monitors, placing.Width);
}

// Shifts the window on each axis separately, just far enough to bring the crossed edge back to the
// area's edge; its size is unchanged.
TScreenPoint KeptInside(const TScreenRect& area, const TScreenRect& window) {
    TScreenPoint p{window.Left, window.Top};
    if (p.X < area.Left)
        p.X = area.Left;
    else if (p.X + window.Width() > area.Right)
        p.X = area.Right - window.Width();
    if (p.Y < area.Top)
        p.Y = area.Top;
    else if (p.Y + window.Height() > area.Bottom)
        p.Y = area.Bottom - window.Height();
    return p;
}

TScreenRect HomeArea(const std::vector<TMonitor>& monitors, const TScreenRect& window) {
    const int i = MonitorHolding(monitors, window);
    // The work area, not the full bounds; an empty rectangle when there are no monitors.
    return i < 0 ? TScreenRect{} : monitors[i].Work;
}

namespace {

void AppendNumber(std::u16string& text, int value) {
    for (char c : std::to_string(value))
        text.push_back(static_cast<char16_t>(c));
}

// A decimal int32 with an optional minus sign, nothing else.
std::optional<int> ParseInt(std::u16string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == u'-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Ten digits, counted after the sign, are enough for any int32 and keep the 64-bit sum below
    // from overflowing.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    // Negated before the range check, so that -2147483648 is accepted while 2147483648 is not.
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::u16string FormatUserPlace(const TUserPlace& place) {
    std::u16string text;
    // ParseUserPlace reads the numbers in this same order, for example 1619,0,0,0,1920,1080, and
    // then the device name.
    for (int v : {place.Position.X, place.Position.Y, place.MonitorBounds.Left, place.MonitorBounds.Top,
                  place.MonitorBounds.Right, place.MonitorBounds.Bottom}) {
        AppendNumber(text, v);
        text.push_back(u',');
    }
    return text + place.Device;
}

std::optional<TUserPlace> ParseUserPlace(std::u16string_view text) {
    int numbers[6];
    for (int& n : numbers) {
        const std::size_t comma = text.find(u',');
        if (comma == std::u16string_view::npos)
            return std::nullopt;
        const std::optional<int> value = ParseInt(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        n = *value;
        text.remove_prefix(comma + 1);
    }
    // What remains after six commas is the device name, which may therefore hold commas itself; an
    // empty one is refused.
    if (text.empty())
        return std::nullopt;
    TUserPlace place{{numbers[0], numbers[1]}, std::u16string(text), {numbers[2], numbers[3], numbers[4], numbers[5]}};
    // A monitor without width or height is refused, so a returned place has non-empty bounds.
    if (place.MonitorBounds.Width() <= 0 || place.MonitorBounds.Height() <= 0)
        return std::nullopt;
    return place;
}

}  // namespace tavorin
