// The main clock window: the clock and its date/time bar, the menu, the tray icon, dragging, the once-a-second
// work, the answers to the system's power and session queries, and the operations other windows call.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "app/mainwindow.h"
#include "app/placement.h"
#include "chime/hourlychime.h"
#include "app/waketimer.h"
#include "clock/adjustdt.h"
#include "clock/tickingclock.h"
#include "clock/zonesline.h"
#include "controls/popupmenu.h"
#include "controls/speedbutton.h"
#include "form.h"
#include "music/mciplayer.h"
#include "power/poweractions.h"
#include "reminders/record.h"
#include "power/shutdowncountdown.h"
#include "settings/settingsfile.h"
#include "timer.h"
#include "timezones/zoneclocks.h"

namespace tavorin {

struct TMissedReminder;
class TShutdownNotice;

// The tray icon's callback message.
constexpr UINT kTrayIconMessage = WM_USER + 1;
// Posted to itself when the form is first shown: the first show runs from the message loop.
constexpr UINT kFirstShowMessage = WM_APP + 0x21;

class TMainForm : public win::TForm, public TSettingsWindow {
  public:
    TMainForm();
    ~TMainForm() override;

    // Saves what must survive and ends what must not outlive the program; runs before every exit.
    void PrepareExit();
    void SetMinimized(bool minimized);
    bool Minimized() const { return FMinimized; }
    void UpdateTrayIcon();
    void RemoveTrayIcon();
    // The options dialog on a page, modal; true when this call opened it. With the dialog already open it only
    // switches the page: the dialog's own call still holds the busy flags.
    bool ShowSettings(int page);
    // Top-level, topmost, or inside the desktop's icon view, by ClockState.
    void ApplyClockState();
    // The bar follows the clock unless the user is adjusting it.
    void SyncDateTimeBar();
    // Loads a clock style named on the command line.
    void LoadStyleFromFile(const std::wstring& fileName);

    // A request posted by another copy or by this one (the registered message's code).
    void AppEventsMessage(WPARAM code);
    // The application window's messages, whichever loop dispatched them: the requests, and the system's messages
    // to top-level windows (end of logon, power, display, a new notification area), which this window does not
    // receive while it is a child of the desktop's icon view. True when handled, with the result.
    bool ApplicationWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // The last-resort error handler: offers an error report, then saves and ends the program.
    void AppEventsException(std::exception_ptr error);

    // The settings file's view of this window.
    void GetPosition(std::int32_t& left, std::int32_t& top) override;
    bool GetMinimized() override { return FMinimized; }
    void SetPosition(std::int32_t left, std::int32_t top) override;
    void ShowDateTimeBar(bool visible) override;
    void ArrangeControls() override;
    void KeepInsideScreen() override;

    // Parts of the window that tests look at.
    win::TTickingClock& Clock() { return *ZezozevEdezo1; }
    win::TAdjustDateTime& DateTimeBar() { return *DTBar; }
    win::TZorvoSpeedButton& TimeZoneButton() { return *TimeZoneBtn; }
    win::TZonesLine& OtherZonesLine() { return *ZonesLine; }
    // The other zones chosen on the options dialog, read again from the user's choices; the line under the bar
    // and the window follow.
    void ReloadOtherZones();
    const std::vector<TOtherZone>& OtherZones() const { return FOtherZones; }
    win::TZorvoPopupMenu& Menu() { return BigPopup1; }
    // The menu's busy count: the modal windows opened from here that are up (About box, options dialog,
    // time-zone dialog); the menu opens only at 0.
    int MenuTag() const { return FMenuTag; }

    // Click-through and opacity (mainformlayering.cpp): chosen on the menu, kept among the user's choices.
    // Click-through applies only while the tray icon shows, since the tray icon's menu is then the way back.
    void SetClickThrough(bool on);
    void SetOpacityPercent(int percent);
    bool ClickThrough() const { return FClickThrough; }
    int OpacityPercent() const { return FOpacityPercent; }
    bool TrayIconShows() const { return FTrayIconShows; }

    // The hourly chime (mainformchime.cpp). A program shown over the whole screen keeps it silent.
    bool FullScreenProgramUp() const;
    // Out of the way of full-screen programs (mainformtick.cpp), while the choice is on: a clock kept on top is
    // hidden while one is in front on its monitor, and reminders due meanwhile are held back (a balloon of the
    // tray icon names them) until it ends or the user clicks the icon or the balloon.
    bool HiddenForFullScreen() const { return FHiddenForFullScreen; }
    const std::vector<TReminder>& HeldReminders() const { return FHeldReminders; }
    // The quick timer (mainformtimer.cpp): a one-time reminder with the note, due after the minutes of real time,
    // added and saved at once as a snooze is.
    void StartQuickTimer(int minutes, const std::u16string& note);
    // The wake timer of the next reminder, while the choice "WakeForReminders" is on.
    const TReminderWake& ReminderWake() const { return FReminderWake; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    // Counts one modal window opened from here for its scope, so the first of several to close does not open
    // the menu while another is still up.
    class TMenuBusy {
      public:
        explicit TMenuBusy(int& count) : count_(count) { ++count_; }
        ~TMenuBusy() { --count_; }
        TMenuBusy(const TMenuBusy&) = delete;
        TMenuBusy& operator=(const TMenuBusy&) = delete;

      private:
        int& count_;
    };

    void CreateControls();
    void CreateMenu();
    win::TZorvoMenuItem& AddMenuItem(win::TZorvoMenuItem& parent,
                                     const wchar_t* name,
                                     const wchar_t* caption,
                                     const wchar_t* picture,
                                     std::function<void()> action);
    void Loaded();
    // Where the clock goes at start (the saved place, the user's own on its monitor, or the corner), and the
    // monitors' rules that keep it on the one it is on (mainformplace.cpp).
    void PlaceAtStart();
    TScreenRect WindowRect();
    TScreenPoint PivotInWindow();
    TScreenRect HomeArea();
    void KeepUserPlace();
    std::optional<TScreenPoint> FLoadedPlace;  // the settings file's position, before it was kept inside
    std::optional<TScreenPoint> FAskedPlace;   // the last position given to SetPosition
    // The first show: the welcome box, the tray icon and the command line.
    void TntFormShow();
    void ProcessCommandLine();
    void DisplayChanged();

    // Events of the clock.
    void ZezozevEdezo1MouseDown(win::TMouseButton button, win::TShiftState shift);
    void ZezozevEdezo1MouseMove();
    void ZezozevEdezo1Update();
    void ZezozevEdezo1ShowRainBowChanged();
    void ZezozevEdezo1ContextPopup(bool& handled);
    // The clock's busy flags (its Tag): bit 0 while the bar's adjust button is down, bit 1 while the options
    // dialog is open; the once-a-second work waits while any is set.
    int FClockTag = 0;
    bool FResumedUnderOptions = false;  // a resume came while the options dialog was open
    void RainbowTimerTimer();
    // Events of the date/time bar.
    void DTBarAdjustBtnChange();
    void DTBarUserChange();
    void TimeZoneBtnClick();

    void PopupMenuAtCursor();
    void ScaleWithDisplay(bool on);
    void CreateLayeringMenu(win::TZorvoMenuItem& root);
    void CreateTimerMenu(win::TZorvoMenuItem& root);
    void OtherTimerClick();
    // Reads the choice and follows the list; FollowReminderWake re-arms (or cancels) after every planning of it.
    void LoadReminderWake();
    void FollowReminderWake();
    TReminderWake FReminderWake;
    void UpdateLayeringMenu();
    void LoadLayering();
    void SetTrayIconShows(bool shows);
    // The window's layered and transparent styles and its alpha, from the choices and the tray icon.
    void ApplyLayering();
    void TrayIconMessage(LPARAM mouseMessage);
    // Adds the icon, or changes it when it was added (adding it anew when the system lost it); notes whether the
    // system took it.
    void PutTrayIcon();
    NOTIFYICONDATAW TrayIconData(bool full);
    // The other zones' line's text now; the line shows exactly while the bar does and a zone is chosen.
    std::wstring OtherZonesLineText() const;
    bool WantsZonesLine() const;
    // While click-through is on, the once-a-second work asks whether the icon is still there: the icon is then
    // the only way back to the clock, so one the system lost is added again, and while that fails click-through
    // waits.
    void CheckTrayIcon();
    // The notification area was created anew (Explorer started again): the icon is added again if it was wanted.
    void TrayCreated();
    LRESULT PowerBroadcast(WPARAM event);
    LRESULT QueryEndSession();
    // The automatic shut-down with its notice (mainformtick.cpp): the once-a-second step, the notice's Cancel,
    // and taking the notice away while the program's own work pauses the steps (options dialog, time adjusting,
    // exit).
    void CheckAutoShutdown();
    // The chime's part of the once-a-second work: at a full hour's tick, the chime unless something keeps it
    // silent (a full-screen program, the saver, a reminder window, music playing).
    void CheckHourlyChime();
    // The chime's choices, read at the start and when the options dialog closes.
    void LoadChimeChoices();
    THourlyChime FChime;
    TChimeChoices FChimeChoices;
    // The reminders' part of the once-a-second work; with `hold`, due ones are held back and told of.
    void RunReminders(bool hold);
    void FollowFullScreen(bool quiet);
    void HoldReminder(const TReminder& reminder);
    // The balloon naming every reminder held back.
    void ShowHeldBalloon();
    // The user asked for them (a click on the icon or the balloon): the held reminders are shown now.
    void ShowHeldReminders();
    void CancelShutdownNotice();
    void WithdrawShutdownNotice();
    TShutdownCountdown FShutdownCountdown;
    std::unique_ptr<TShutdownNotice> FShutdownNotice;  // made when first shown; only hidden afterwards
    // Keeps how far the reminders have been checked, as an instant of UTC among the user's choices: at exit,
    // before a suspension and (with `onlyAfterAMinute`) about once a minute while running. Nothing while the
    // settings file could not be read (the list in use is not the user's).
    void KeepReminderMark(bool onlyAfterAMinute = false);
    DWORD FReminderMarkTick = 0;
    void AboutClick();
    void ExitClick();
    void InvalidateAllForms();

    // Meeting points with the reminder window, the time-zone dialog, the screen saver and the options dialog.
    // False when the program is ending and the reminder stays due.
    bool ShowDueReminder(const TReminder& reminder);
    // Reminders missed while the program was not running or the computer slept, on one page.
    void ShowMissed(const std::vector<TMissedReminder>& missed);
    void RemindersResumed();
    void CloseReminderWindow();
    // True when the user chose a new time zone.
    bool RunTimeZoneDialog();
    void SetClockAndBarToNow();
    void ConnectWindows();
    void DisconnectWindows();

    std::unique_ptr<win::TTickingClock> ZezozevEdezo1;
    std::unique_ptr<win::TAdjustDateTime> DTBar;
    std::unique_ptr<win::TZorvoSpeedButton> TimeZoneBtn;
    // Under the bar while it shows and at least one other zone is chosen.
    std::unique_ptr<win::TZonesLine> ZonesLine;
    std::vector<TOtherZone> FOtherZones;
    std::unique_ptr<win::TMCIPlayer> MCIPlayer1;
    win::TZorvoPopupMenu BigPopup1;
    win::TZorvoMenuItem* Minimize1 = nullptr;
    win::TZorvoMenuItem* Restore1 = nullptr;
    win::TZorvoMenuItem* ClickThrough1 = nullptr;
    win::TZorvoMenuItem* Opacity1 = nullptr;
    win::TTimer RainbowTimer;
    TRainbowPace FRainbowPace;

    bool FFirstShowPending = true;
    // A copy started for the saver alone ends when the reminder window that ended the saver is closed.
    bool FExitAfterReminder = false;
    bool FDragging = false;
    POINT FDragStartCursor{};
    int FDragStartLeft = 0;
    int FDragStartTop = 0;
    bool FTrayIconAdded = false;
    bool FBarPicturesLoaded = false;
    bool FTrayIconShows = false;  // the system took the icon
    bool FClickThrough = false;
    int FOpacityPercent = 100;
    bool FMinimized = false;
    bool FHiddenForFullScreen = false;
    std::vector<TReminder> FHeldReminders;  // told of in the balloon, in the order they fell due
    int FMenuTag = 0;  // a count: see MenuTag
    TStyleStreaming StyleStreaming();
};

// The running program's main window, or null.
TMainForm* MainForm();
// Brings the program's frontmost window to the foreground.
void BringApplicationToFront();

}  // namespace tavorin
