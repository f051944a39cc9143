// The main window's meeting points with the rest of the system: the first show and the command line, the
// requests of other copies, the options dialog, the power and session queries, the error handler and the exit.
#include "app.h"
#include "app/aboutbox.h"
#include "app/buildsettings.h"
#include "app/fullscreen.h"
#include "app/mainform.h"
#include "app/mainwindow.h"
#include "app/options.h"
#include "app/sessionquery.h"
#include "app/tavorinmessage.h"
#include "app/trayicons.h"
#include "base/paths.h"
#include "base/text.h"
#include "clock/stylefile.h"
#include "controls/msgdialogs.h"
#include "controls/screen.h"
#include "hgeneral.h"
#include "jorbek.h"
#include "power/sharedat.h"
#include "reminders/missed.h"
#include "reminders/rmdshow.h"
#include "clock/localclock.h"
#include "settings/userchoices.h"
#include "screensaver/scrsaver.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "shell.h"
#include "strings.h"

namespace tavorin {

namespace {

// A menu's loop runs on this thread (any menu: the clock's own, an edit box's, a window's system menu).
bool InMenuLoop() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE));
}

bool CommandParamsAre(const wchar_t* word) {
    return SameText(win::ToU16(win::CommandParams()), reinterpret_cast<const char16_t*>(word));
}

// The suspend and end-of-logon queries' view of the program.
class TProgramSessionHost : public TSessionQueryHost {
  public:
    explicit TProgramSessionHost(std::function<void()> keepMark = {}, std::function<void()> resumed = {})
        : keepMark_(std::move(keepMark)), resumed_(std::move(resumed)) {}
    void EndScrSaver() override { tavorin::EndScrSaver(); }
    void PlanRemindersFromNow() override { Settings().Reminders.PlanAll(Now()); }
    void RemindersResumed() override {
        if (resumed_)
            resumed_();
    }
    void KeepReminderMark() override {
        if (keepMark_)
            keepMark_();
    }
    void ResetLastInputTime() override { tavorin::ResetLastInputTime(); }
    bool ShowWarning() override { return Settings().ShowWarning; }
    bool RemindersPending() override { return Settings().Reminders.Count() > 0; }
    bool AskQuestion(TSessionQuery query) override {
        return AskSessionQuestion(query, Settings().Reminders.GetItem(0).NextTime);
    }

  private:
    std::function<void()> keepMark_;
    std::function<void()> resumed_;
};

}  // namespace

void TMainForm::TntFormShow() {
    // A refused settings file has already closed the program (its close was queued first).
    if (win::Application().Terminated())
        return;
    BringApplicationToFront();
    const auto& params = win::ProgramValues().Params;
    if (!params.empty() && params[0] == L"/FIRSTTIME") {
        ShowWelcomeBox();
        // A request to save and quit may have come while the box was up.
        if (win::Application().Terminated())
            return;
    }
    UpdateTrayIcon();
    ProcessCommandLine();
}

void TMainForm::ProcessCommandLine() {
    const std::wstring& params = win::CommandParams();
    HWND app = win::Application().Handle();
    if (SameText(ExtractFileExt(win::ToU16(params)), u".ClockStyle")) {
        // The file was checked before this copy ran on; one changed since is said the same way, and the clock
        // keeps the style it has.
        try {
            LoadStyleFromFile(params);
        } catch (const std::exception&) {
            win::MessageDialog(win::StyleFileRefusal(params, std::current_exception()), mtWarning, {mbOK}, 0, mbOK,
                               mbOK);
        }
    } else if (CommandParamsAre(L"/SCRSAVE"))
        PostTavorinRequest(app, trScreenSaver);
    else if (CommandParamsAre(L"/SCRSAVECFG"))
        PostTavorinRequest(app, trSaverOptions);
}

bool TMainForm::ApplicationWindowMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    result = 0;
    if (WM_TAVORIN != 0 && msg == WM_TAVORIN) {
        // An open menu closes first and the request comes back right after it, so no window opens and the
        // program does not end beneath the menu.
        if (InMenuLoop()) {
            ::EndMenu();
            PostTavorinRequest(win::Application().Handle(), static_cast<TTavorinRequest>(wp));
        } else {
            AppEventsMessage(wp);
        }
        return true;
    }
    if (const UINT created = TaskbarCreatedMessage(); created != 0 && msg == created) {
        TrayCreated();
        return true;
    }
    switch (msg) {
        case WM_QUERYENDSESSION:
            result = QueryEndSession();
            return true;
        case WM_ENDSESSION:
            // When another program cancelled the end of the logon the clock goes on running.
            if (wp)
                PrepareExit();
            return true;
        case WM_POWERBROADCAST:
            result = PowerBroadcast(wp);
            return true;
        case WM_DISPLAYCHANGE:
            DisplayChanged();
            return true;
        default:
            return false;
    }
}

void TMainForm::AppEventsMessage(WPARAM code) {
    switch (code) {
        case trShow:
            SetMinimized(false);
            BringApplicationToFront();
            UpdateTrayIcon();
            break;
        case trScreenSaver:
            StartScrSaver();
            if (CommandParamsAre(L"/SCRSAVE")) {
                // A reminder that ended the saver has already left the list: its window stays, and this copy
                // ends once the user has closed it.
                if (ReminderWindowOpen()) {
                    FExitAfterReminder = true;
                } else {
                    PrepareExit();
                    Close();
                }
            }
            break;
        case trSaverOptions:
            // Only the request that opened the dialog ends a copy started for it.
            if (ShowSettings(1) && CommandParamsAre(L"/SCRSAVECFG")) {
                PrepareExit();
                Close();
            }
            break;
        case trSaveAndQuit:
            PrepareExit();
            RemoveTrayIcon();
            Close();
            break;
        default:
            break;
    }
}

void TMainForm::AppEventsException(std::exception_ptr error) {
    // The silent error ends what was running and nothing more.
    try {
        std::rethrow_exception(error);
    } catch (const win::EAbort&) {
        return;
    } catch (...) {
    }
    const std::wstring title = win::Application().Title();
    const TModalResult answer = win::MessageDialog(win::ToWide(ErrorReportQuestion(win::ToU16(title))), mtError,
                                                   TMsgDlgButtons{mbYes, mbNo}, 0, mbYes, mbNo);
    if (answer == mrYes) {
        const std::u16string link = MailLink(win::ToU16(kSupportMailAddress), u"Tavorin Error Report",
                                             win::ToU16(win::TApplication::ExceptionText(error)));
        win::ShellOpen(win::ToWide(link), L"", SW_SHOWNORMAL);
    }
    UnhookKM();
    PrepareExit();
    Close();
}

void TMainForm::DisplayChanged() {
    // A new copy lays the clock out for the new display; it waits until this one has ended.
    PrepareExit();
    RemoveTrayIcon();
    win::ShellOpen(win::ExeName(), L"/RESTART", SW_SHOWNORMAL);
    Close();
}

void TMainForm::PrepareExit() {
    WithdrawShutdownNotice();
    ResetLastInputTime();
    ZezozevEdezo1->SetEnabled(false);
    EndScrSaver();
    CloseReminderWindow();
    win::SaveSettings(*this, StyleStreaming());
    KeepReminderMark();
}

bool TMainForm::ShowSettings(int page) {
    if (OptionsDialog()) {
        ShowOptionsDialog(page);
        return false;
    }
    {
        TMenuBusy busy(FMenuTag);
        FClockTag = FClockTag | 2;
        // The steps pause while the dialog is open; a limit still reached afterwards shows a new, full notice.
        WithdrawShutdownNotice();
        ShowOptionsDialog(page);
        ReloadAvoidFullScreenChoice();
        // The program may be ending (a request to quit came while the dialog was up): its tray icon stays removed.
        if (win::Application().Terminated())
            return true;
        ::SetCursor(win::Screen().Cursor(win::crHourGlass));
        // The other zones may have changed: the line and the tip below take them.
        ReloadOtherZones();
        RemoveTrayIcon();
        UpdateTrayIcon();
        FClockTag = FClockTag & ~2;
    }
    LoadChimeChoices();
    if (std::exchange(FResumedUnderOptions, false))
        RemindersResumed();
    else
        Settings().Reminders.PlanAll(ZezozevEdezo1->DateTime());
    LoadReminderWake();  // the choice may have changed
    ApplyClockState();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

LRESULT TMainForm::PowerBroadcast(WPARAM event) {
    // Before a suspension the wake timer is armed for the list as it is now.
    TProgramSessionHost host(
        [this] {
            KeepReminderMark();
            FollowReminderWake();
        },
        [this] { RemindersResumed(); });
    return AnswerPowerBroadcast(static_cast<std::uint32_t>(event), host);
}

// What fell due while the computer slept is shown on one page first (when the user wants it). While the options
// dialog is open its list rows are the list's entries by place: nothing leaves the list under it, so the resume
// waits for the dialog to close.
void TMainForm::RemindersResumed() {
    if (FClockTag & 2) {
        FResumedUnderOptions = true;
        return;
    }
    const std::vector<TMissedReminder> missed = PlanAfterResume(
        Settings().Reminders, ReadLocalClock(), win::TUserChoices::Load().ShowMissedReminders, win::ZoneOffsetSecondsAt);
    FollowReminderWake();
    ShowMissed(missed);
}

LRESULT TMainForm::QueryEndSession() {
    TProgramSessionHost host;
    return AnswerQueryEndSession(host);
}

}  // namespace tavorin
