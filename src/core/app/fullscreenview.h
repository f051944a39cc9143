// Whether a full-screen program (a game, a presentation, a film) is in front on the clock's monitor, from what the
// system tells, and the text of the balloon that stands for reminders held back meanwhile.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/placement.h"

namespace tavorin {

// The shell's user notification state (SHQueryUserNotificationState), by its values.
enum TNotificationState : int {
    nsNotPresent = 1,            // a screen saver runs, the machine is locked, or another user is active
    nsBusy = 2,                  // a full-screen program is in front
    nsRunningD3DFullScreen = 3,  // a Direct3D program owns the screen exclusively
    nsPresentationMode = 4,      // the user set presentation mode
    nsAcceptsNotifications = 5,
    nsQuietTime = 6,
    nsApp = 7,
};

// The foreground window as the system shows it, in screen pixels.
struct TForegroundWindow {
    TScreenRect Window;  // its frame
    TScreenRect Client;  // its client area: a full-screen program's covers the monitor, a maximised window's does not
};

struct TFullScreenView {
    std::optional<int> NotificationState;  // none when the shell has no answer
    // The foreground window when there is one that may count: windows of this program (its screen saver among
    // them), the desktop and the shell never do, and Excluded says one of those is in front.
    std::optional<TForegroundWindow> Foreground;
    bool ForegroundExcluded = false;
    std::vector<TMonitor> Monitors;
    TScreenRect Clock;  // the clock window (its monitor is the one holding most of it)
};

// In front on the clock's monitor: nothing when our own window, the desktop or the shell is in front. Presentation
// mode counts everywhere; a busy or Direct3D state counts when the foreground window (if any is known) lies mostly
// on the clock's monitor. Otherwise (the state says nothing, as Wine's does) the foreground window counts when its
// client area covers the whole of the clock's monitor.
bool FullScreenInFront(const TFullScreenView& view);

// The most a notification balloon's text holds (its buffer of 256, less the terminator).
constexpr std::size_t kBalloonTextMax = 255;
// The balloon's title while reminders are held back.
inline constexpr char16_t kHeldReminderBalloonTitle[] = u"Tavorin reminder";

// The balloon's text for the held reminders: each one's label (its note, or its time when the note is empty) on a
// line of its own, in the order they fell due; cut to kBalloonTextMax with an ellipsis, never inside a surrogate
// pair.
std::u16string HeldRemindersBalloonText(const std::vector<std::u16string>& labels);

}  // namespace tavorin
