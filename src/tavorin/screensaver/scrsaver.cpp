// The saver window, its start sequence, the stop poll and its end.
#include "screensaver/scrsaver.h"
#include <memory>
#include "app.h"
#include "base/ticks.h"
#include "power/sharedat.h"

namespace tavorin {

namespace {

std::unique_ptr<TScrSaveForm> g_saver;
std::uint32_t LastSaverEnd = 0;
bool g_polling = false;  // the scene loop runs; the window is released when it returns
bool g_cursorHidden = false;

// Input this long after the start ends the saver; earlier input is the saver's own appearance.
constexpr std::int64_t kInputGrace = 500;
constexpr std::int64_t kRestartPause = 1000;
constexpr DWORD kPollMs = 50;

std::int64_t Tick() {
    return static_cast<std::int64_t>(::GetTickCount());
}

void ReleaseSaver() {
    g_saver.reset();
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
}

LRESULT TScrSaveForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(Handle(), &r);
            ::FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            return 1;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            TntFormKeyDown();
            return 0;
        case WM_MOUSEMOVE:
            OpenGLViewer1MouseMove();
            return 0;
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

void TScrSaveForm::BeginRun() {
    FStartTick = Tick();
    ResetLastInputTime();
    FFinished = false;
}

void TScrSaveForm::CheckStop(bool& stop) {
    if (::GetForegroundWindow() != Handle()) {
        // The system's own events while the window comes back are not the user's input.
        SetInputWatching(false);
        ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetForegroundWindow(Handle());
        SetInputWatching(true);
    }
    win::Application().ProcessMessages();
    const std::int64_t last = GetLastInputTime();
    if (FStartTick > last) {
        // The tick wrapped since the start: move the start back by as many wraps as needed, in one step.
        const std::uint64_t gap = static_cast<std::uint64_t>(FStartTick) - static_cast<std::uint64_t>(last);
        FStartTick -= static_cast<std::int64_t>(((gap + kTickWrap - 1) / kTickWrap) * kTickWrap);
    }
    if (last - FStartTick >= kInputGrace || win::Application().Terminated())
        FFinished = true;
    if (FFinished)
        stop = true;
}

bool ScrSaverRunning() {
    return g_saver != nullptr;
}

void StartScrSaver() {
    const std::int64_t sinceLastEnd = Tick() - static_cast<std::int64_t>(LastSaverEnd);
    if (g_saver || (sinceLastEnd < kRestartPause && sinceLastEnd > -kRestartPause))
        return;
    SetInputWatching(false);
    try {
        g_saver = std::make_unique<TScrSaveForm>();
        HWND wnd = g_saver->Handle();
        g_saver->Show();
        ::SetForegroundWindow(wnd);
        ::SetWindowPos(wnd, HWND_TOPMOST, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                       SWP_SHOWWINDOW);
        ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ::ShowCursor(FALSE);
        g_cursorHidden = true;
    } catch (...) {
        win::Application().ProcessMessages();
        SetInputWatching(true);
        EndScrSaver();
        throw;
    }
    win::Application().ProcessMessages();
    SetInputWatching(true);

    if (!g_saver)
        return;  // ended while its start messages were handled
    g_saver->BeginRun();
    // Stands in for the scene's frame loop until the garden arrives: poll a few times a second.
    g_polling = true;
    bool stop = false;
    while (!stop) {
        g_saver->CheckStop(stop);
        if (!stop)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    }
    g_polling = false;
    EndScrSaver();
    LastSaverEnd = ::GetTickCount();
}

void EndScrSaver() {
    if (!g_saver)
        return;
    g_saver->Finish();
    if (g_cursorHidden) {
        ::ShowCursor(TRUE);
        g_cursorHidden = false;
    }
    // Called from inside the stop poll, the window must outlive the poll: StartScrSaver releases it.
    if (!g_polling)
        ReleaseSaver();
}

}  // namespace tavorin
