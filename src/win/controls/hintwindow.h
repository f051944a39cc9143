// The painted hint window of the application: white body, a gradient frame and a region with cut corners.
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TZorvoCustomHintWindow : public TControl {
  public:
    TZorvoCustomHintWindow();
    ~TZorvoCustomHintWindow() override;

    // The window rectangle (at 0, 0) for a text wrapped in maxWidth less 16.
    RECT CalcHintRect(int maxWidth, const std::wstring& text);
    // Shows the text with the window at the rectangle (screen coordinates).
    void ActivateHint(RECT rect, const std::wstring& text);
    void ReleaseHint();
    bool Showing() const;

    // The resolution the hint is measured and drawn at: the monitor's where it is shown (the system's until set).
    int HintDpi() const;
    void SetHintDpi(int dpi) { hintDpi_ = dpi; }

    const std::wstring& Caption() const { return text_; }
    // Outside an activation the window takes the size of its text.
    void SetCaption(const std::wstring& text);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool HasColor() const override { return false; }
    void BoundsChanged() override { UpdateRegion(); }
    void FontChanged() override { Invalidate(); }

  private:
    void UpdateRegion();
    void Paint(HDC dc);
    UINT TextFlags() const;

    std::wstring text_;
    bool activating_ = false;
    int hintDpi_ = 0;
    SIZE regionSize_{-1, -1};
};

class TZorvoHintWindow : public TZorvoCustomHintWindow {};

}  // namespace tavorin::win
