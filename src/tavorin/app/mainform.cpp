// The main clock window: borderless, placed by its own coordinates, shaped like its visible controls.
#include "app/mainform.h"
#include <shellapi.h>
#include <utility>
#include "app.h"
#include "app/aboutbox.h"
#include "app/buildsettings.h"
#include "app/buttonpictures.h"
#include "app/mainwindow.h"
#include "app/options.h"
#include "app/sessionquery.h"
#include "app/shutdownnotice.h"
#include "app/tavorinmessage.h"
#include "app/trayicons.h"
#include "app/testswitches.h"
#include "base/errors.h"
#include "base/paths.h"
#include "base/text.h"
#include "clock/region.h"
#include "clock/stylefile.h"
#include "controls/formplacement.h"
#include "controls/windowdpi.h"
#include "controls/msgdialogs.h"
#include "controls/theme.h"
#include "hgeneral.h"
#include "jorbek.h"
#include "monitors.h"
#include "power/autoshutdown.h"
#include "power/sharedat.h"
#include "power/shutdownroutines.h"
#include "reminders/addrmd.h"
#include "reminders/rmdhost.h"
#include "reminders/rmdshow.h"
#include "reminders/clockjump.h"
#include "reminders/missed.h"
#include "clock/localclock.h"
#include "screensaver/scrsaver.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/userchoices.h"
#include "shell.h"
#include "strings.h"
#include "timezones/timezoneform.h"

namespace tavorin {

namespace {

TMainForm* g_mainForm = nullptr;

// Placed in another window (the desktop's icon view) rather than on the desktop; the owner does not count.
bool InsideAnotherWindow(HWND wnd) {
    return ::GetAncestor(wnd, GA_PARENT) != ::GetDesktopWindow();
}

BOOL CALLBACK InvalidateThreadWindow(HWND wnd, LPARAM) {
    ::InvalidateRect(wnd, nullptr, TRUE);
    return TRUE;
}

}  // namespace

TMainForm* MainForm() {
    return g_mainForm;
}

void BringApplicationToFront() {
    win::TApplication& app = win::Application();
    if (!app.HandleAllocated())
        return;
    // The application window itself stays hidden; its frontmost visible window stands for it.
    auto usable = [](HWND w) { return w && ::IsWindowVisible(w) && ::IsWindowEnabled(w); };
    HWND top = ::GetLastActivePopup(app.Handle());
    // The last active one may be a hidden helper (the hint window): the main window stands in for it then.
    if (!usable(top) && g_mainForm && g_mainForm->HandleAllocated())
        top = g_mainForm->Handle();
    if (usable(top))
        ::SetForegroundWindow(top);
}

TMainForm::TMainForm() : FShutdownCountdown(static_cast<std::int64_t>(ShutdownNoticeSeconds()) * 1000) {
    Options o;
    o.caption = L"Clock";
    o.border = win::TBorderStyle::bsNone;
    o.minimizeBox = false;
    o.maximizeBox = false;
    o.clientWidth = 301;
    o.clientHeight = 357;
    o.left = 0;
    o.top = 0;
    o.className = L"TMainForm";
    // The clock and its bar are drawn pixel for pixel unless the user chose to scale them.
    o.scaleWithDpi = false;
    Create(o);
    g_mainForm = this;
    CreateControls();
    CreateMenu();
    win::TZorvoTheme(*this).Loaded();
    RainbowTimer.SetInterval(kRainbowTimerMs);
    RainbowTimer.OnTimer = [this](win::TTimer&) { RainbowTimerTimer(); };
    win::Application().OnWindowMessage = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
        return ApplicationWindowMessage(msg, wp, lp, result);
    };
    win::Application().OnException = [this](std::exception_ptr error) { AppEventsException(error); };
    ConnectWindows();
    Loaded();
}

// The reminder window, the screen saver and the options dialog reach the clock, the bar and the player only
// through these hooks; they are cleared again before the controls go.
void TMainForm::ConnectWindows() {
    SetReminderHost({[this](bool on) { ZezozevEdezo1->SetShowRainBow(on); }, MCIPlayer1.get(), {},
                     [this] {
                         win::SaveSettings(*this, StyleStreaming());
                         FollowReminderWake();  // a snooze planned the list
                     }});
    SetScrSaverHost({[] { return ReminderWindowOpen(); },
                     [this] { return MCIPlayer1.get(); },
                     [this](bool locked) {
                         if (!locked && ZezozevEdezo1->RenderContext())
                             ZezozevEdezo1->RenderContext()->MakeCurrent();
                         ZezozevEdezo1->SetLockWndUpdate(locked);
                     }});
    TOptionsHooks& hooks = OptionsHooks();
    hooks = {};
    hooks.CloseReminderWindow = [] { tavorin::CloseReminderWindow(); };
    hooks.EndScreenSaver = [] { tavorin::EndScrSaver(); };
    hooks.EditReminder = [](TReminder& reminder, bool isNew) { return tavorin::EditReminder(reminder, isNew); };
    hooks.Player = [this] { return MCIPlayer1.get(); };
    hooks.LoadStyleFromFile = [this](const std::wstring& fileName) { LoadStyleFromFile(fileName); };
    hooks.LoadDefaultStyle = [this] { ZezozevEdezo1->LoadDefaultStyle(); };
    hooks.DateTimeBarVisible = [this] { return DTBar->Visible(); };
    // The window grows or shrinks by the bar at once.
    hooks.ShowDateTimeBar = [this](bool visible) {
        ShowDateTimeBar(visible);
        ArrangeControls();
    };
    hooks.ScaleClockWithDisplay = [this](bool on) { ScaleWithDisplay(on); };
    hooks.SaveSettings = [this] { win::SaveSettings(*this, StyleStreaming()); };
}

void TMainForm::DisconnectWindows() {
    tavorin::CloseReminderWindow();
    OptionsHooks() = {};
    SetScrSaverHost({});
    SetReminderHost({});
}

TMainForm::~TMainForm() {
    RainbowTimer.SetEnabled(false);
    FShutdownNotice.reset();
    win::Application().OnWindowMessage = nullptr;
    win::Application().OnException = nullptr;
    g_mainForm = nullptr;
    DisconnectWindows();
    // The controls go before the form's window.
    TimeZoneBtn.reset();
    ZonesLine.reset();
    DTBar.reset();
    ZezozevEdezo1.reset();
    MCIPlayer1.reset();
}

void TMainForm::CreateControls() {
    ZezozevEdezo1 = std::make_unique<win::TTickingClock>();
    // Before the window exists, so the clock comes at its scaled size.
    ZezozevEdezo1->SetScaleWithDisplay(win::TUserChoices::Load().ScaleWithDisplay);
    ZezozevEdezo1->CreateWnd(Handle(), 0, 0);
    ZezozevEdezo1->SetCenterX(150);
    ZezozevEdezo1->SetCenterY(150);
    ZezozevEdezo1->SetNeedleSize(110);
    ZezozevEdezo1->SetShowRainBow(false);
    ZezozevEdezo1->OnMouseDown = [this](win::TOpenGLViewer&, win::TMouseButton b, win::TShiftState s, int, int) {
        ZezozevEdezo1MouseDown(b, s);
    };
    ZezozevEdezo1->OnMouseMove = [this](win::TOpenGLViewer&, win::TShiftState, int, int) { ZezozevEdezo1MouseMove(); };
    ZezozevEdezo1->OnMouseUp = [this](win::TOpenGLViewer&, win::TMouseButton b, win::TShiftState, int, int) {
        if (b == win::TMouseButton::mbLeft && FDragging) {
            FDragging = false;
            ::ReleaseCapture();
            if (Left() != FDragStartLeft || Top() != FDragStartTop)
                KeepUserPlace();
        }
    };
    ZezozevEdezo1->OnSkinChanged = [this](win::TClock&) { ArrangeControls(); };
    ZezozevEdezo1->OnShowRainBowChanged = [this](win::TClock&) { ZezozevEdezo1ShowRainBowChanged(); };
    ZezozevEdezo1->OnUpdate = [this](win::TTickingClock&) { ZezozevEdezo1Update(); };

    DTBar = std::make_unique<win::TAdjustDateTime>(*this);
    DTBar->SetName(L"DTBar");
    DTBar->SetVisible(false);
    DTBar->OnAdjustBtnChange = [this](win::TAdjustDateTime&) { DTBarAdjustBtnChange(); };
    DTBar->OnUserChange = [this](win::TAdjustDateTime&) { DTBarUserChange(); };

    TimeZoneBtn = std::make_unique<win::TZorvoSpeedButton>(*DTBar);
    TimeZoneBtn->SetName(L"TimeZoneBtn");
    TimeZoneBtn->SetBounds(2, 2, 26, 26);
    TimeZoneBtn->SetHint(L"Select time zone");
    TimeZoneBtn->SetShowHint(true);
    TimeZoneBtn->SetVisible(false);
    TimeZoneBtn->OnClick = [this](win::TControl&) { TimeZoneBtnClick(); };

    // Once the bar exists: the window follows the clock's new size.
    ZezozevEdezo1->OnScaleChanged = [this](win::TClock&) {
        if (!FMinimized)
            ArrangeControls();
    };
    DTBar->SetScalesWithDpi(ZezozevEdezo1->ScaleWithDisplay());

    ZonesLine = std::make_unique<win::TZonesLine>(*this);
    ZonesLine->SetName(L"ZonesLine");
    ZonesLine->SetScalesWithDpi(ZezozevEdezo1->ScaleWithDisplay());
    FOtherZones = LoadOtherZones();

    MCIPlayer1 = std::make_unique<win::TMCIPlayer>();
    MCIPlayer1->Create(Handle());
    MCIPlayer1->SetVisible(false);
    // The device's own activity is not the user's input.
    MCIPlayer1->OnBeforeSendCommand = [](win::TMCIPlayer&) { SetInputWatching(false); };
    MCIPlayer1->OnAfterSendCommand = [](win::TMCIPlayer&) { SetInputWatching(true); };
}

win::TZorvoMenuItem& TMainForm::AddMenuItem(win::TZorvoMenuItem& parent,
                                            const wchar_t* name,
                                            const wchar_t* caption,
                                            const wchar_t* picture,
                                            std::function<void()> action) {
    win::TZorvoMenuItem& item = parent.Add(caption);
    (void)name;  // the item's name in the menu table; kept beside its caption for readers
    if (picture) {
        // Drawn for the monitor the menu opens on: the picture for that resolution is taken when it shows there.
        item.SetPictureLoader([name = std::wstring(picture)](int dpi) { return LoadPngResource(name.c_str(), dpi); });
    }
    if (action)
        item.OnClick = [action](win::TZorvoMenuItem&) { action(); };
    return item;
}

void TMainForm::CreateMenu() {
    BigPopup1.SetItemHeight(36);
    win::TFont font;
    font.Assign(BigPopup1.Font());
    font.SetColor(clNavy);
    font.SetSize(9);  // 12 pixels at 96 dots per inch
    BigPopup1.SetFont(font);

    win::TZorvoMenuItem& root = BigPopup1.Items();
    auto power = [](TPowerAction action) { return [action] { RunPowerMenuAction(action); }; };
    auto settings = [this](int page) { return [this, page] { ShowSettings(page); }; };
    win::TZorvoMenuItem& power1 = AddMenuItem(root, L"Power1", L"Power", L"MENU_POWER", nullptr);
    AddMenuItem(power1, L"Power_ScreenSave", L"Screen Save", L"MENU_SCREENSAVE", [] { StartSystemScreenSaver(); });
    AddMenuItem(power1, L"Power_Suspend", L"Suspend", L"MENU_SUSPEND", power(paStandBy));
    AddMenuItem(power1, L"Power_Hibernate", L"Hibernate", L"MENU_HIBERNATE", power(paHibernate));
    AddMenuItem(power1, L"Separator2", L"-", nullptr, nullptr);
    AddMenuItem(power1, L"Power_SwitchUser", L"Switch User", L"MENU_SWITCHUSER", power(paSwitchUser));
    AddMenuItem(power1, L"Power_LogOff", L"Log Off", L"MENU_LOGOFF", power(paLogOff));
    AddMenuItem(power1, L"Power_TurnOff", L"Turn Off", L"MENU_TURNOFF", power(paTurnOff));
    AddMenuItem(power1, L"Power_Restart", L"Restart", L"MENU_RESTART", power(paRestart));
    win::TZorvoMenuItem& settingsMenu = AddMenuItem(root, L"SettingsMenu", L"Settings", L"MENU_SETTINGS", nullptr);
    AddMenuItem(settingsMenu, L"Setting1", L"Alarm-Clock", L"MENU_ALARM", settings(0));
    AddMenuItem(settingsMenu, L"Setting2", L"Screen Saver", L"MENU_SAVER", settings(1));
    AddMenuItem(settingsMenu, L"Setting3", L"Music", L"MENU_MUSIC", settings(2));
    AddMenuItem(settingsMenu, L"Setting4", L"Auto Shutdown", L"MENU_AUTOSHUTDOWN", settings(3));
    AddMenuItem(settingsMenu, L"Setting5", L"Customization", L"MENU_CUSTOMIZE", settings(4));
    AddMenuItem(root, L"Separator1", L"-", nullptr, nullptr);
    Minimize1 = &AddMenuItem(root, L"Minimize1", L"Minimize", L"MENU_MINIMIZE", [this] { SetMinimized(true); });
    Restore1 = &AddMenuItem(root, L"Restore1", L"Restore", L"MENU_RESTORE", [this] { SetMinimized(false); });
    Restore1->SetVisible(false);
    CreateLayeringMenu(root);
    CreateTimerMenu(root);
    AddMenuItem(root, L"About1", L"About...", L"MENU_ABOUT", [this] { AboutClick(); });
    AddMenuItem(root, L"Separator3", L"-", nullptr, nullptr);
    AddMenuItem(root, L"Exit1", L"Exit", L"MENU_EXIT", [this] { ExitClick(); });
}

void TMainForm::Loaded() {
    // A refused settings file has been set aside, said so and the defaults restored; the program ends once the
    // message loop runs and its exit saves the defaults, so the next start begins from them.
    // The reminders read are checked from where the last run left them: what fell due since is shown below.
    std::vector<TMissedReminder> missed;
    const auto planAtStart = [&missed](TReminderList& reminders) {
        missed = PlanAtStart(reminders, win::ReadUserInstant(win::kRemindersCheckedValue), ReadLocalClock(),
                             win::TUserChoices::Load().ShowMissedReminders, win::ZoneOffsetSecondsAt);
    };
    FLoadedPlace.reset();
    if (!win::LoadSettingsOrSayWhy(*this, StyleStreaming(), planAtStart))
        ::PostMessageW(Handle(), WM_CLOSE, 0, 0);
    // From here a later start finds this copy, and the hooks record the user's input.
    PublishAppWindow(win::Application().Handle());
    FTrayIconAdded = false;
    SetInputWatching(true);
    PlaceAtStart();
    FDragging = false;
    TSettingsStore& settings = Settings();
    ShowDateTimeBar(settings.ShowDateTimeBar);
    settings.Reminders.DropPastAndPlan(Now());
    Minimize1->SetVisible(!settings.Minimized);
    Restore1->SetVisible(settings.Minimized);
    LoadLayering();
    LoadChimeChoices();
    SetMinimized(settings.Minimized);
    ZezozevEdezo1->SetDateTime(Now());
    DTBar->SetDateTime(Now());
    ApplyClockState();
    EnableTestSwitches(Handle());
    LoadReminderWake();
    // At once: they have left the list already, and an exit before a later chance would lose them.
    ShowMissed(missed);
}

LRESULT TMainForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_WINDOWPOSCHANGED:
            // The first show acts once the form is on screen, so it can come to the front; it is posted, so it
            // runs in the message loop (never inside the constructor): there its errors reach the error handler
            // and closing the form ends the program.
            if (FFirstShowPending && (reinterpret_cast<const WINDOWPOS*>(lp)->flags & SWP_SHOWWINDOW)) {
                FFirstShowPending = false;
                ::PostMessageW(Handle(), kFirstShowMessage, 0, 0);
            }
            break;
        case kFirstShowMessage:
            TntFormShow();
            return 0;
        // WM_DISPLAYCHANGE, WM_POWERBROADCAST, WM_QUERYENDSESSION, WM_ENDSESSION and "TaskbarCreated" go to
        // top-level windows only: they are answered where the application window receives them
        // (ApplicationWindowMessage), whatever the clock state, and this window's own copy gets the default.
        case WM_DPICHANGED: {
            // Moved to a display of another DPI: the window goes where the system suggests and the clock takes
            // that display's scale (its change lays the window out again).
            const LRESULT r = TForm::HandleMessage(msg, wp, lp);
            if (const auto* suggested = reinterpret_cast<const RECT*>(lp); suggested && !FMinimized)
                SetBounds(suggested->left, suggested->top, Width(), Height());
            // The form's own handling took the new resolution without scaling its controls; the bar scales again
            // with the clock.
            DTBar->SetScalesWithDpi(ZezozevEdezo1->ScaleWithDisplay());
            ZonesLine->SetScalesWithDpi(ZezozevEdezo1->ScaleWithDisplay());
            ZezozevEdezo1->SetDisplayDpi(LOWORD(wp));
            ArrangeControls();
            return r;
        }
        case WM_CLOSE:
            PrepareExit();
            RemoveTrayIcon();
            break;
        case kTrayIconMessage:
            TrayIconMessage(lp);
            return 0;
        case WM_CONTEXTMENU:
            // The clock's default handling of the right button's release hands the request up here.
            if (reinterpret_cast<HWND>(wp) == ZezozevEdezo1->Handle()) {
                bool handled = false;
                ZezozevEdezo1ContextPopup(handled);
                return 0;
            }
            break;
        case WM_ACTIVATEAPP:
            InvalidateAllForms();
            break;
        default:
            if (HandleTestSwitchMessage(msg))
                return 0;
            break;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

// The clock and its date/time bar scale together; the window is laid out again for their new sizes.
void TMainForm::ScaleWithDisplay(bool on) {
    DTBar->SetScalesWithDpi(on);
    ZonesLine->SetScalesWithDpi(on);
    ZezozevEdezo1->SetScaleWithDisplay(on);
    ArrangeControls();
}

void TMainForm::ShowDateTimeBar(bool visible) {
    // The bar's pictures come with its first show: the idle clock mostly runs without it.
    if (visible && !FBarPicturesLoaded) {
        SetButtonPictures(DTBar->AdjustButton(), L"BTN_ADJUST");
        SetButtonPictures(*TimeZoneBtn, L"BTN_TIMEZONE");
        FBarPicturesLoaded = true;
    }
    DTBar->SetVisible(visible);
}

bool TMainForm::WantsZonesLine() const {
    return DTBar->Visible() && !FOtherZones.empty();
}

std::wstring TMainForm::OtherZonesLineText() const {
    return win::ToWide(ZonesLineText(OtherZoneTimes(FOtherZones, ReadLocalClock())));
}

void TMainForm::ReloadOtherZones() {
    FOtherZones = LoadOtherZones();
    if (ZonesLine->Visible() != WantsZonesLine())
        ArrangeControls();
    else if (ZonesLine->Visible())
        ZonesLine->SetText(OtherZonesLineText());
}

void TMainForm::ArrangeControls() {
    // Without other zones the line stays hidden and the window is what it always was.
    const bool zonesLine = WantsZonesLine();
    if (zonesLine)
        ZonesLine->SetText(OtherZonesLineText());
    ZonesLine->SetVisible(zonesLine);
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    int width = -1;
    for (HWND child : children) {
        // The child's own visibility: the form itself may still be hidden.
        if (!(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT r;
        ::GetWindowRect(child, &r);
        width = std::max(width, static_cast<int>(r.right - r.left));
    }
    // In pixels: the bar may scale with the display while the form does not.
    const RECT bar = DTBar->PixelBoundsRect();
    const int barHeight = bar.bottom - bar.top;
    int height = ZezozevEdezo1->Height();
    if (DTBar->Visible())
        height += barHeight;
    DTBar->SetPixelBounds(bar.left, ZezozevEdezo1->Height(), bar.right - bar.left, barHeight);
    const RECT line = ZonesLine->PixelBoundsRect();
    ZonesLine->SetPixelBounds(line.left, ZezozevEdezo1->Height() + barHeight, line.right - line.left,
                              line.bottom - line.top);
    if (zonesLine)
        height += line.bottom - line.top;
    for (HWND child : children) {
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
        const int childWidth = r.right - r.left;
        int left = width - childWidth;
        left = left >= 0 ? left / 2 : -((-left + 1) / 2);  // rounded down
        ::SetWindowPos(child, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetBounds(Left(), Top(), std::max(width, 0), height);
    // The monitor it is on: its right and bottom edges are exclusive, so a clock at the corner stays there.
    const TScreenRect area = HomeArea();
    win::KeepInside({area.Left, area.Top, area.Right, area.Bottom}, *this);
    win::UniqueRegion region = win::CombineChildRegions(Handle());
    if (::SetWindowRgn(Handle(), region.get(), TRUE))
        region.release();  // the window owns it now
    Invalidate();
}

void TMainForm::SetMinimized(bool minimized) {
    FMinimized = minimized;
    FHiddenForFullScreen = false;  // shown or hidden here, whatever a full-screen program wanted
    Minimize1->SetVisible(!minimized);
    Restore1->SetVisible(minimized);
    RemoveTrayIcon();
    UpdateTrayIcon();
    if (minimized) {
        SetBounds(Left(), Top(), 0, 0);
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    } else {
        ArrangeControls();
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

void TMainForm::ZezozevEdezo1MouseDown(win::TMouseButton button, win::TShiftState shift) {
    if (button != win::TMouseButton::mbLeft)
        return;
    if (shift & win::ssCtrl) {
        ShowDateTimeBar(!DTBar->Visible());
        Settings().ShowDateTimeBar = DTBar->Visible();
        ArrangeControls();
        return;
    }
    FDragging = true;
    ::SetCapture(ZezozevEdezo1->Handle());  // a quick move may leave the clock before the window follows
    ::GetCursorPos(&FDragStartCursor);
    FDragStartLeft = Left();
    FDragStartTop = Top();
    CloseReminderWindow();
    EndScrSaver();
    MCIPlayer1->StopAll();
}

void TMainForm::ZezozevEdezo1MouseMove() {
    if (!FDragging)
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    int left = FDragStartLeft + (cursor.x - FDragStartCursor.x);
    int top = FDragStartTop + (cursor.y - FDragStartCursor.y);
    // Screen snapping: an edge that comes within the snap distance of the edge of the work area of the monitor
    // it is over jumps onto it.
    if (!InsideAnotherWindow(Handle())) {
        const TScreenRect area = tavorin::HomeArea(win::Monitors(), {left, top, left + Width(), top + Height()});
        left = SnapToEdges(left, Width(), area.Left, area.Right);
        top = SnapToEdges(top, Height(), area.Top, area.Bottom);
    }
    SetPosition(left, top);
}

void TMainForm::ApplyClockState() {
    const std::uint8_t state = Settings().ClockState;
    // A clock hidden for a full-screen program is shown again, also when a step below stops early.
    if (std::exchange(FHiddenForFullScreen, false) && !FMinimized)
        ::ShowWindow(Handle(), SW_SHOWNA);
    if (state == 0 || state == 1) {
        if (InsideAnotherWindow(Handle()))
            ::SetParent(Handle(), nullptr);
    }
    // Without the shell's desktop window (another shell, Explorer not running) there is nothing to sit inside: the
    // clock leaves the band on top and goes beneath the other windows instead of staying in front.
    HWND desktop = state == 2 ? ::FindWindowW(L"ProgMan", nullptr) : nullptr;
    if (desktop) {
        HWND parent = desktop;
        if (HWND view = ::FindWindowExW(parent, nullptr, L"SHELLDLL_DefView", nullptr))
            parent = view;
        if (HWND browser = ::FindWindowExW(parent, nullptr, L"Internet Explorer_Server", nullptr))
            parent = browser;
        ::SetParent(Handle(), parent);
        ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    HWND band;
    if (state == 1)
        band = HWND_TOPMOST;
    else if (state == 0 || (state == 2 && desktop))
        band = HWND_NOTOPMOST;
    else if (state == 2)
        band = HWND_BOTTOM;
    else
        return;
    // A clock in the tray stays hidden.
    ::SetWindowPos(Handle(), band, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (FMinimized ? 0 : SWP_SHOWWINDOW));
}

void TMainForm::TimeZoneBtnClick() {
    TMenuBusy busy(FMenuTag);
    if (RunTimeZoneDialog())
        SetClockAndBarToNow();
}

void TMainForm::AboutClick() {
    TMenuBusy busy(FMenuTag);
    ShowAboutBox();
}

void TMainForm::ExitClick() {
    PrepareExit();
    Close();
}

void TMainForm::InvalidateAllForms() {
    ::EnumThreadWindows(::GetCurrentThreadId(), &InvalidateThreadWindow, 0);
}

bool TMainForm::ShowDueReminder(const TReminder& reminder) {
    if (!tavorin::ShowReminder(reminder))
        return false;
    FReminderWake.ReminderShown();
    if (TShowRmdForm* window = ReminderWindow())
        LogReminderNavigation(window->WebBrowserTemplate1->NavigatedUrl());
    return true;
}

void TMainForm::ShowMissed(const std::vector<TMissedReminder>& missed) {
    if (missed.empty())
        return;
    ShowMissedReminders(missed);
    FReminderWake.ReminderShown();
    if (TShowRmdForm* window = ReminderWindow())
        LogReminderNavigation(window->WebBrowserTemplate1->NavigatedUrl());
}

void TMainForm::CloseReminderWindow() {
    tavorin::CloseReminderWindow();
}

// The time-zone dialog: opens modally and tells whether the zone was changed. Each applied zone shows at once.
bool TMainForm::RunTimeZoneDialog() {
    return ShowTimeZoneDialog([this] { SetClockAndBarToNow(); });
}

// The bar shows the new local time without setting the system clock again. The pickers too: they may be open,
// and a picker left at the old zone's time would be written back to the clock by the user's next change of the
// other one.
void TMainForm::SetClockAndBarToNow() {
    auto userChange = std::move(DTBar->OnUserChange);
    DTBar->OnUserChange = nullptr;
    DTBar->SetDateTimeAll(Now());
    DTBar->OnUserChange = std::move(userChange);
    ZezozevEdezo1->SetDateTime(Now());
}

// Errors reach the application's error handler.
void TMainForm::LoadStyleFromFile(const std::wstring& fileName) {
    ZezozevEdezo1->LoadStyleFromFile(fileName);
}

TStyleStreaming TMainForm::StyleStreaming() {
    return {[this](TMemoryStream& stream) { ZezozevEdezo1->Style().SaveStyleToStream(stream); },
            [this](TMemoryStream& stream) { ZezozevEdezo1->Style().LoadStyleFromStream(stream); }};
}

void TMainForm::GetPosition(std::int32_t& left, std::int32_t& top) {
    RECT r = BoundsRect();
    left = r.left;
    top = r.top;
}

void TMainForm::SetPosition(std::int32_t left, std::int32_t top) {
    FAskedPlace = TScreenPoint{left, top};
    ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window that sticks out at the left or top moves right or down; otherwise one that sticks out at the right
// or bottom moves left or up.
void TMainForm::KeepInsideScreen() {
    // The file's own position (the system may have moved a window put off every monitor already), for the start's
    // placement, which decides whether it is still on a monitor.
    FLoadedPlace = FAskedPlace;
    const TScreenRect r = WindowRect();
    const TScreenPoint p = KeptInside(HomeArea(), r);
    if (p.X != r.Left || p.Y != r.Top)
        SetPosition(p.X, p.Y);
    ::UpdateWindow(Handle());
}

}  // namespace tavorin
