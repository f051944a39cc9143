// Whether a full-screen program is in front on the clock's monitor, and the held reminders' balloon text.
#include "app/fullscreenview.h"

namespace tavorin {

namespace {

bool Covers(const TScreenRect& outer, const TScreenRect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
}

}  // namespace

bool FullScreenInFront(const TFullScreenView& view) {
    if (view.ForegroundExcluded)
        return false;
    const int clockMonitor = MonitorHolding(view.Monitors, view.Clock);
    if (clockMonitor < 0)
        return false;
    if (view.NotificationState) {
        switch (*view.NotificationState) {
            case nsPresentationMode:
                return true;
            case nsBusy:
            case nsRunningD3DFullScreen:
                // The state does not say which monitor: the foreground window does, when there is one.
                return !view.Foreground || MonitorHolding(view.Monitors, view.Foreground->Window) == clockMonitor;
            default:
                break;
        }
    }
    const TScreenRect& bounds = view.Monitors[static_cast<std::size_t>(clockMonitor)].Bounds;
    return view.Foreground && bounds.Width() > 0 && bounds.Height() > 0 && Covers(view.Foreground->Client, bounds);
}

std::u16string HeldRemindersBalloonText(const std::vector<std::u16string>& labels) {
    std::u16string text;
    for (const std::u16string& label : labels) {
        if (!text.empty())
            text += u"\r\n";
        text += label;
        if (text.size() > kBalloonTextMax)
            break;
    }
    if (text.size() <= kBalloonTextMax)
        return text;
    std::size_t keep = kBalloonTextMax - 1;
    // A high surrogate left last would stand alone.
    if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF)
        --keep;
    text.resize(keep);
    text += u'\u2026';
    return text;
}

}  // namespace tavorin
