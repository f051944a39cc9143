// The application object: hidden application window, message loop, error handler.
#pragma once
#include <windows.h>
#include <exception>
#include <functional>
#include <string>
#include "window.h"

namespace tavorin::win {

// The silent error: it ends what is running without a message (the application's handler ignores it).
class EAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

class TApplication : public TWindow {
  public:
    static TApplication& Instance();

    // Creates the hidden application window that owns the program's windows and message loop.
    void Initialize();
    void SetTitle(const std::wstring& title);
    const std::wstring& Title() const { return title_; }

    // The message loop: runs until WM_QUIT; returns its exit code.
    int Run();
    // Handles every message already queued, then returns.
    void ProcessMessages();
    // Handles one message if there is one; false when the queue was empty.
    bool HandleOneMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Sees every message the loop takes from the queue, before dispatch; set handled to skip dispatch. Loops that
    // Windows runs itself (menus, message boxes, system dialogs, window drags) dispatch without it.
    std::function<void(MSG& msg, bool& handled)> OnMessage;
    // Sees the messages of the application window itself, whichever loop dispatched them (this program's or one
    // that Windows runs) and whoever sent them; true when it handled one, with the result. Requests of other
    // copies and the system's broadcasts to top-level windows arrive here.
    std::function<bool(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)> OnWindowMessage;
    // Sees the loop's mouse and keyboard messages before anything else (the hints follow the mouse with it).
    std::function<void(const MSG& msg)> InputWatcher;
    // Unhandled errors of window procedures and timers; the default shows the error's text.
    std::function<void(std::exception_ptr)> OnException;
    void HandleException(std::exception_ptr error);
    static std::wstring ExceptionText(std::exception_ptr error);

    void SetMainWindow(TWindow* w) { mainWindow_ = w; }
    TWindow* MainWindow() const { return mainWindow_; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    TApplication() = default;
    void ProcessMessage(MSG& msg);

    std::wstring title_;
    TWindow* mainWindow_ = nullptr;
    bool terminated_ = false;
    bool inExceptionHandler_ = false;
};

inline TApplication& Application() {
    return TApplication::Instance();
}

}  // namespace tavorin::win
