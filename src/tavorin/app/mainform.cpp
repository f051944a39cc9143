// The main clock window: borderless, placed by its own coordinates.
#include "app/mainform.h"
#include "app.h"
#include "app/aboutbox.h"
#include "app/options.h"
#include "app/tavorinmessage.h"
#include "base/paths.h"
#include "base/text.h"
#include "hgeneral.h"
#include "power/sharedat.h"
#include "screensaver/scrsaver.h"
#include "shell.h"
#include "strings.h"

namespace tavorin {

namespace {

TMainForm* g_mainForm = nullptr;

bool CommandParamsAre(const wchar_t* word) {
    return SameText(win::ToU16(win::CommandParams()), reinterpret_cast<const char16_t*>(word));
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
    HWND top = ::GetLastActivePopup(app.Handle());
    if (top && ::IsWindowVisible(top) && ::IsWindowEnabled(top))
        ::SetForegroundWindow(top);
}

TMainForm::TMainForm() {
    Options o;
    o.caption = L"Clock";
    o.border = win::TBorderStyle::bsNone;
    o.clientWidth = 301;
    o.clientHeight = 357;
    o.left = 100;
    o.top = 100;
    o.className = L"TMainForm";
    Create(o);
    g_mainForm = this;
    win::Application().OnMessage = [this](MSG& msg, bool& handled) { AppEventsMessage(msg, handled); };
    Loaded();
}

TMainForm::~TMainForm() {
    win::Application().OnMessage = nullptr;
    g_mainForm = nullptr;
}

void TMainForm::Loaded() {
    // From here a later start finds this copy, and the hooks record the user's input.
    PublishAppWindow(win::Application().Handle());
    FTrayIconAdded = false;
    SetInputWatching(true);
}

LRESULT TMainForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_WINDOWPOSCHANGED:
            // The first show acts once the form is on screen, so it can come to the front.
            if (FFirstShowPending && (reinterpret_cast<const WINDOWPOS*>(lp)->flags & SWP_SHOWWINDOW)) {
                LRESULT r = TForm::HandleMessage(msg, wp, lp);
                TntFormShow();
                return r;
            }
            break;
        case WM_DISPLAYCHANGE: {
            LRESULT r = TForm::HandleMessage(msg, wp, lp);
            DisplayChanged();
            return r;
        }
        case WM_CLOSE:
            PrepareExit();
            RemoveTrayIcon();
            break;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

void TMainForm::TntFormShow() {
    FFirstShowPending = false;  // runs once, before anything else can show the form again
    BringApplicationToFront();
    const auto& params = win::ProgramValues().Params;
    if (!params.empty() && params[0] == L"/FIRSTTIME")
        ShowWelcomeBox();
    UpdateTrayIcon();
    ProcessCommandLine();
}

void TMainForm::ProcessCommandLine() {
    const std::wstring& params = win::CommandParams();
    HWND app = win::Application().Handle();
    if (SameText(ExtractFileExt(win::ToU16(params)), u".ClockStyle"))
        LoadStyleFromFile(params);
    else if (CommandParamsAre(L"/SCRSAVE"))
        PostTavorinRequest(app, trScreenSaver);
    else if (CommandParamsAre(L"/SCRSAVECFG"))
        PostTavorinRequest(app, trSaverOptions);
}

void TMainForm::AppEventsMessage(MSG& msg, bool& handled) {
    handled = true;
    if (WM_TAVORIN == 0 || msg.message != WM_TAVORIN) {
        handled = false;
        return;
    }
    switch (msg.wParam) {
        case trShow:
            SetMinimized(false);
            BringApplicationToFront();
            UpdateTrayIcon();
            break;
        case trScreenSaver:
            StartScrSaver();
            if (CommandParamsAre(L"/SCRSAVE")) {
                PrepareExit();
                Close();
            } else {
                handled = false;
            }
            break;
        case trSaverOptions:
            ShowSettings(1);
            if (CommandParamsAre(L"/SCRSAVECFG")) {
                PrepareExit();
                Close();
            } else {
                handled = false;
            }
            break;
        case trSaveAndQuit:
            PrepareExit();
            RemoveTrayIcon();
            Close();
            break;
        default:
            handled = false;
            break;
    }
}

void TMainForm::DisplayChanged() {
    // A new copy lays the clock out for the new display; it waits until this one has ended.
    PrepareExit();
    RemoveTrayIcon();
    win::ShellOpen(win::ExeName(), L"/RESTART", SW_SHOWNORMAL);
    Close();
}

// The settings store, the clock control and the reminder window add their parts here as they arrive.
void TMainForm::PrepareExit() {
    ResetLastInputTime();
    EndScrSaver();
}

// The clock's own layout (sizes and outline) replaces the plain show and hide once the clock control exists.
void TMainForm::SetMinimized(bool minimized) {
    FMinimized = minimized;
    RemoveTrayIcon();
    UpdateTrayIcon();
    if (minimized)
        ::ShowWindow(Handle(), SW_HIDE);
    else
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The notification-area icon arrives with the tray work; until then only its state is kept.
void TMainForm::UpdateTrayIcon() {
    FTrayIconAdded = true;
}

void TMainForm::RemoveTrayIcon() {
    FTrayIconAdded = false;
}

void TMainForm::ShowSettings(int page) {
    ShowOptionsDialog(page);
    RemoveTrayIcon();
    UpdateTrayIcon();
}

// The clock control loads the style once it exists; the command line already routes the file here.
void TMainForm::LoadStyleFromFile(const std::wstring& fileName) {}

}  // namespace tavorin
