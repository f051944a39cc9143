// The main clock window: borderless, placed by its own coordinates.
#include "app/mainform.h"
#include "app.h"
#include "app/aboutbox.h"
#include "app/options.h"
#include "app/tavorinmessage.h"
#include "base/paths.h"
#include "base/text.h"
#include "clock/stylefile.h"
#include "hgeneral.h"
#include "power/sharedat.h"
#include "screensaver/scrsaver.h"
#include "settings/settingsio.h"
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
    win::LoadDefaultStyle(FStyle);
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
    // A refused settings file has been set aside and the defaults restored; the program ends at once and its
    // exit saves the defaults, so the next start begins from them.
    if (!win::LoadSettings(*this, StyleStreaming()))
        ::PostMessageW(Handle(), WM_CLOSE, 0, 0);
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
    win::SaveSettings(*this, StyleStreaming());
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

// Errors reach the application's error handler.
void TMainForm::LoadStyleFromFile(const std::wstring& fileName) {
    win::LoadStyleFromFile(FStyle, fileName);
}

TStyleStreaming TMainForm::StyleStreaming() {
    return {[this](TMemoryStream& stream) { FStyle.SaveStyleToStream(stream); },
            [this](TMemoryStream& stream) { FStyle.LoadStyleFromStream(stream); }};
}

void TMainForm::GetPosition(std::int32_t& left, std::int32_t& top) {
    RECT r = BoundsRect();
    left = r.left;
    top = r.top;
}

void TMainForm::SetPosition(std::int32_t left, std::int32_t top) {
    ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window that sticks out at the left or top moves right or down; otherwise one that sticks out at the right
// or bottom moves left or up.
void TMainForm::KeepInsideScreen() {
    RECT r = BoundsRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
    int left = r.left, top = r.top;
    if (left < 0)
        left = 0;
    else if (left + w > sw)
        left = sw - w;
    if (top < 0)
        top = 0;
    else if (top + h > sh)
        top = sh - h;
    if (left != r.left || top != r.top)
        SetPosition(left, top);
    ::UpdateWindow(Handle());
}

}  // namespace tavorin
