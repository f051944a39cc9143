// Another program's window in front: "cover" (the default) fills the primary monitor as a game or a film does,
// "caption" is a maximised window with a caption (its client area does not cover the monitor), "small" an ordinary
// window of 400 x 300. It takes the
// foreground and stays until it is closed, or for two minutes at most, so a failed test leaves nothing behind.
#include <windows.h>
#include <cwchar>

namespace {

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_TIMER:
            ::DestroyWindow(wnd);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(wnd, &ps);
            ::FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            ::EndPaint(wnd, &ps);
            return 0;
        }
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR args, int) {
    const bool caption = args && std::wcsstr(args, L"caption") != nullptr;
    const bool ordinary = args && std::wcsstr(args, L"small") != nullptr;
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"TavorinTestFullScreen";
    ::RegisterClassW(&wc);
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    HWND wnd = ordinary  ? ::CreateWindowExW(0, wc.lpszClassName, L"Small", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300,
                                             nullptr, nullptr, instance, nullptr)
               : caption ? ::CreateWindowExW(0, wc.lpszClassName, L"Captioned", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 0,
                                             width, height, nullptr, nullptr, instance, nullptr)
                         : ::CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Full screen", WS_POPUP, 0, 0, width,
                                             height, nullptr, nullptr, instance, nullptr);
    if (!wnd)
        return 1;
    if (ordinary) {
        ::ShowWindow(wnd, SW_SHOW);
    } else if (caption) {
        // Maximised over the whole monitor, as with a task bar that hides itself: the frame reaches past it.
        RECT r{0, 0, width, height};
        ::AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        ::SetWindowPos(wnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
        ::ShowWindow(wnd, SW_SHOWMAXIMIZED);
    } else {
        ::ShowWindow(wnd, SW_SHOW);
    }
    ::SetForegroundWindow(wnd);
    ::SetTimer(wnd, 1, 120000, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
