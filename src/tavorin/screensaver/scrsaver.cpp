// The saver window, its start sequence, the stop poll, its end, and the script list.
#include "screensaver/scrsaver.h"

#include <algorithm>
#include <memory>

#include "app.h"
#include "base/errors.h"
#include "base/text.h"
#include "filestream.h"
#include "hgeneral.h"
#include "monitors.h"
#include "music/mciplayer.h"
#include "power/sharedat.h"
#include "screensaver/demogl.h"
#include "screensaver/demoscript.h"
#include "settings/settingsstore.h"
#include "strings.h"

namespace tavorin {

namespace {

constexpr int kViewerMargin = 8;

std::unique_ptr<TScrSaveForm> g_saver;
std::optional<std::uint32_t> g_lastSaverEnd;
TScrSaverHost g_host;
std::vector<std::u16string> g_scrTexts;
bool g_starting = false;      // StartScrSaver runs: the window must outlive it
bool g_ended = false;         // the end's first half ran for the current saver (music, cursor, stop)
bool g_cursorHidden = false;  // the start hid the cursor: the end shows it once
bool g_clockLocked = false;

win::TMCIPlayer* Player() {
    return g_host.Player ? g_host.Player() : nullptr;
}

void StopMusic() {
    if (win::TMCIPlayer* player = Player())
        player->StopAll();
}

void LockClock(bool locked) {
    g_clockLocked = locked;
    if (g_host.LockClock)
        g_host.LockClock(locked);
}

bool ReminderWindowOpen() {
    return g_host.ReminderWindowOpen && g_host.ReminderWindowOpen();
}

// The second half of the end: the window and its context go, and the clock draws again in its own context.
void ReleaseSaver() {
    g_saver.reset();
    if (g_clockLocked)
        LockClock(false);
}

void PlaceOnTop(HWND wnd) {
    ::SetWindowPos(wnd, HWND_TOPMOST, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                   SWP_SHOWWINDOW);
}

}  // namespace

TScrSaveForm::TScrSaveForm() {
    Options o;
    o.caption = L"Quillabee Screen Saver";
    o.border = win::TBorderStyle::bsNone;
    o.clientWidth = ::GetSystemMetrics(SM_CXSCREEN);
    o.clientHeight = ::GetSystemMetrics(SM_CYSCREEN);
    o.left = 0;
    o.top = 0;
    o.className = L"TScrSaveForm";
    Create(o);
    SetKeyPreview(true);
    OnKeyDown = [this](win::TForm&, WORD&, win::TShiftState) { TntFormKeyDown(); };

    OpenGLViewer1.SetVisible(false);
    OpenGLViewer1.SetTabStop(true);
    OpenGLViewer1.OnKeyDown = [this](win::TOpenGLViewer&, WORD&, win::TShiftState) { OpenGLViewer1KeyDown(); };
    OpenGLViewer1.OnMouseMove = [this](win::TOpenGLViewer&, win::TShiftState, int, int) { OpenGLViewer1MouseMove(); };
    const SIZE client = ClientSize();
    POINT origin{kViewerMargin, kViewerMargin};
    ::ClientToScreen(Handle(), &origin);
    OpenGLViewer1.CreateOwnedPopup(Handle(), origin.x, origin.y, std::max<int>(1, client.cx - 2 * kViewerMargin),
                                   std::max<int>(1, client.cy - 2 * kViewerMargin));
    CreateCovers();
}

// The viewer, a member, and its context go before the form's window, its parent; the covers (declared after it)
// before both, so none reaches a form that is going.
TScrSaveForm::~TScrSaveForm() = default;

void TScrSaveForm::CreateCovers() {
    static const ATOM coverClass = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &TScrSaveForm::CoverProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"TScrSaveCover";
        return ::RegisterClassW(&wc);
    }();
    if (!coverClass)
        return;
    for (const TMonitor& m : win::Monitors()) {
        if (m.Primary)
            continue;
        win::UniqueWindow cover(::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"TScrSaveCover", L"",
                                                  WS_POPUP | WS_VISIBLE, m.Bounds.Left, m.Bounds.Top, m.Bounds.Width(),
                                                  m.Bounds.Height(), Handle(), nullptr, ::GetModuleHandleW(nullptr),
                                                  this));
        if (cover)
            FCovers.push_back(std::move(cover));
    }
}

// A cover is black and takes no focus; a key or a move of the mouse over it counts as over the scene.
LRESULT CALLBACK TScrSaveForm::CoverProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* form = reinterpret_cast<TScrSaveForm*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    switch (msg) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE:
            if (form)
                form->OpenGLViewer1MouseMove();
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (form)
                form->TntFormKeyDown();
            return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
            break;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

LRESULT TScrSaveForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(Handle(), &r);
            ::FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            return 1;
        }
        case WM_CLOSE:
            FFinished = true;
            return 0;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

void TScrSaveForm::TntFormKeyDown() {
    if (GetInputWatching()) {
        ResetLastInputTime();
        FFinished = true;
    }
}

void TScrSaveForm::OpenGLViewer1KeyDown() {
    TntFormKeyDown();
}

void TScrSaveForm::OpenGLViewer1MouseMove() {
    POINT p;
    if (!::GetCursorPos(&p) || (p.x == FMousePos.x && p.y == FMousePos.y))
        return;
    // The first position is where the window appeared under the cursor, not a move of the user.
    if (FMousePos.x < 0) {
        FMousePos = p;
        return;
    }
    if (GetInputWatching()) {
        ResetLastInputTime();
        FFinished = true;
    }
}

void TScrSaveForm::HideAll() {
    constexpr UINT flags = SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    for (const win::UniqueWindow& cover : FCovers)
        ::SetWindowPos(cover.get(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    if (OpenGLViewer1.HandleAllocated())
        ::SetWindowPos(OpenGLViewer1.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    ::SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

void TScrSaveForm::BeginRun() {
    FStartTick = static_cast<std::int64_t>(::GetTickCount());
    ResetLastInputTime();
    FFinished = false;
}

void TScrSaveForm::CheckStop(bool& stop) {
    // An ended saver stays hidden: nothing brings it back to the front.
    if (FFinished) {
        stop = true;
        return;
    }
    if (::GetForegroundWindow() != Handle()) {
        // The system's own events while the window comes back are not the user's input.
        SetInputWatching(false);
        ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetForegroundWindow(Handle());
        SetInputWatching(true);
    }
    win::Application().ProcessMessages();
    if (RecordedInputEndsSaver(FStartTick, GetLastInputTime()) || win::Application().Terminated())
        FFinished = true;
    if (FFinished)
        stop = true;
}

void SetScrSaverHost(TScrSaverHost host) {
    g_host = std::move(host);
}

bool ScrSaverRunning() {
    return g_saver != nullptr;
}

TScrSaveForm* ScrSaveForm() {
    return g_saver.get();
}

std::optional<std::uint32_t> LastSaverEnd() {
    return g_lastSaverEnd;
}

void PlayMusic() {
    if (win::TMCIPlayer* player = Player()) {
        player->LoadPlayListText(win::ToWide(Settings().MediaList));
        // The folder walk handles messages: a saver ended meanwhile keeps its silence.
        if (!g_saver || !g_ended)
            player->PlayAll();
    }
}

void StartScrSaver() {
    if (g_saver || ReminderWindowOpen() || SaverRestartTooSoon(g_lastSaverEnd, ::GetTickCount()))
        return;
    SetInputWatching(false);
    // Every step below may handle messages (the playlist's folder walk, the scene's poll), and any of them may end
    // the saver; until this returns the window stays, so each step only asks whether the saver was ended.
    g_ended = false;
    g_starting = true;
    bool shown = false;  // the window is up and the messages of its showing handled: watching is back on
    try {
        g_saver = std::make_unique<TScrSaveForm>();
        HWND wnd = g_saver->Handle();
        g_saver->Show();
        ::SetForegroundWindow(wnd);
        PlaceOnTop(wnd);
        ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (Settings().SaverMusic) {
            StopMusic();
            PlayMusic();
        }
        if (!g_ended) {
            ::ShowCursor(FALSE);
            g_cursorHidden = true;
            LockClock(true);
            g_saver->OpenGLViewer1.SetVisible(true);
            if (win::TGLRenderWindow* rc = g_saver->OpenGLViewer1.RenderContext())
                rc->MakeCurrent();
        }
        win::Application().ProcessMessages();
        SetInputWatching(true);
        shown = true;
        if (!g_ended) {
            g_saver->BeginRun();
            if (win::TGLRenderWindow* rc = g_saver->OpenGLViewer1.RenderContext()) {
                TScrSaveForm* saver = g_saver.get();
                win::RunDemoLoop(*rc, !Settings().SaverAppearance, ScrTexts(),
                                 [saver](bool& stop) { saver->CheckStop(stop); });
            }
        }
    } catch (...) {
        // A start that failed on its way up still handles what its showing queued, as a start that succeeded
        // does, so those events are not taken for the user's input once watching is back on. The window stays
        // until then (a request in there cannot start a second saver).
        if (!shown) {
            try {
                win::Application().ProcessMessages();
            } catch (...) {
                // The first failure is the one reported; the clean-up below must run.
            }
        }
        SetInputWatching(true);
        // A saver that failed must not leave a black window or a hidden cursor behind.
        g_starting = false;
        EndScrSaver();
        g_lastSaverEnd = ::GetTickCount();
        throw;
    }
    g_starting = false;
    EndScrSaver();
    g_lastSaverEnd = ::GetTickCount();
}

void EndScrSaver() {
    if (!g_saver)
        return;
    if (!g_ended) {
        g_ended = true;
        StopMusic();
        g_saver->Finish();
        // Whatever ended it (a reminder, a session query's question) must be seen at once, not behind the saver.
        g_saver->HideAll();
        if (g_cursorHidden) {
            g_cursorHidden = false;
            ::ShowCursor(TRUE);
        }
    }
    // While StartScrSaver runs, the window must outlive its steps: StartScrSaver releases it.
    if (!g_starting)
        ReleaseSaver();
}

const std::vector<std::u16string>& ScrTexts() {
    return g_scrTexts;
}

void LoadScrTextsFrom(const std::wstring& path) {
    std::u16string text;
    try {
        if (win::FileExists(path))
            text = DecodeText(win::ReadWholeFile(path),
                              [](std::string_view bytes) { return win::ToU16(win::AnsiToWide(bytes)); });
    } catch (const EError&) {
        text.clear();  // an unreadable file counts as missing
    }
    g_scrTexts = SplitScrTexts(text);
}

void LoadScrTexts() {
    LoadScrTextsFrom(win::ProgramDirSlash() + L"SCRTEXT.TXT");
}

void FreeScrTexts() {
    g_scrTexts.clear();
}

}  // namespace tavorin
