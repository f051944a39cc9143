// Where the clock window goes on a set of monitors: at start (the saved place, the user's own place on its
// monitor, or the top right corner of the primary), kept inside the monitor it is on, and the user's place as it
// is remembered between runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// Screen pixels; right and bottom are exclusive.
struct TScreenRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TScreenRect&) const = default;
};

struct TScreenPoint {
    int X = 0, Y = 0;
    bool operator==(const TScreenPoint&) const = default;
};

struct TMonitor {
    std::u16string Device;  // the system's name of the display, e.g. "\\.\DISPLAY2"
    TScreenRect Bounds;
    TScreenRect Work;       // without the task bar and other docked bars
    bool Primary = false;
    int Dpi = 0;            // its resolution where known (0: ask the system)
};

// Where the user last put the clock (by dragging it) and the monitor it was on then.
struct TUserPlace {
    TScreenPoint Position;
    std::u16string Device;
    TScreenRect MonitorBounds;
    bool operator==(const TUserPlace&) const = default;
};

// How much around the clock's pivot must lie on one monitor for a place to count as visible.
constexpr int kVisibleMargin = 48;

// The monitor holding the largest part of the rectangle; when none holds any, the nearest one; -1 without monitors.
int MonitorHolding(const std::vector<TMonitor>& monitors, const TScreenRect& rect);

// The top right corner of the primary monitor (of the first one when none is marked primary) for a window of the
// width: its right edge on the monitor's.
TScreenPoint CornerPlace(const std::vector<TMonitor>& monitors, int width);

struct TStartPlacing {
    std::optional<TScreenPoint> Saved;   // the settings file's position; none at a first start
    std::optional<TUserPlace> User;      // the user's own place, when one was kept
    bool AlwaysCorner = false;           // the choice "Always start at the top right corner"
    int Width = 0;
    TScreenPoint Pivot;                  // the clock's pivot within the window
};

// Where the clock starts: the corner when asked to, or without a saved position; else the user's place while its
// monitor (same name, same rectangle) is there and the place is visible on it; else the saved position when it is
// visible; else the corner.
TScreenPoint StartPlace(const std::vector<TMonitor>& monitors, const TStartPlacing& placing);

// Moved into the area: one that sticks out at the left or top moves right or down; otherwise one that sticks out
// at the right or bottom moves left or up.
TScreenPoint KeptInside(const TScreenRect& area, const TScreenRect& window);

// The work area to keep the window in, and to snap it to: that of the monitor holding most of it (empty without
// monitors).
TScreenRect HomeArea(const std::vector<TMonitor>& monitors, const TScreenRect& window);

// The user's place as one text value: "left,top,monitor left,top,right,bottom,device". Reading refuses anything
// else (a damaged or foreign value is no place).
std::u16string FormatUserPlace(const TUserPlace& place);
std::optional<TUserPlace> ParseUserPlace(std::u16string_view text);

}  // namespace tavorin
