// The application's hints: after a pause over a control with a hint, the hint window shows it for a while.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include "controls/hintwindow.h"
#include "timer.h"

namespace tavorin::win {

class TApplicationHints {
  public:
    static TApplicationHints& Instance();

    // Starts following the mouse: the hint font becomes the program font in navy, pause 500 ms, hide pause 10 s.
    void Install();
    void Uninstall();

    int HintPause() const { return hintPause_; }
    void SetHintPause(int ms) { hintPause_ = ms; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }
    // Hints of controls with an action shortcut show it, as "%s (%s)".
    bool HintShortCuts() const { return hintShortCuts_; }
    void SetHintShortCuts(bool on) { hintShortCuts_ = on; }

    // The text a control's hint shows.
    std::wstring HintTextFor(const TControl& control) const;
    // Shows a control's hint below the cursor at once.
    void ShowHintFor(TControl& control);
    void HideHint();
    TZorvoHintWindow* Window() const { return window_.get(); }
    TControl* HintControl() const { return hintControl_; }

  private:
    TApplicationHints() = default;
    void Watch(const MSG& msg);
    void PauseEnded();
    static TControl* HintTarget(HWND wnd);

    std::unique_ptr<TZorvoHintWindow> window_;
    TTimer showTimer_, hideTimer_;
    TControl* pending_ = nullptr;
    TControl* hintControl_ = nullptr;
    HWND hintWnd_ = nullptr;
    int hintPause_ = 500;
    int hintHidePause_ = 10000;
    bool hintShortCuts_ = false;
};

}  // namespace tavorin::win
