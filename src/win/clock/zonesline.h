// The line under the date/time bar with the times of other zones ("Tokyo 22:05 · London 14:05").
#pragma once
#include <windows.h>
#include <string>
#include "controls/control.h"

namespace tavorin::win {

class TZonesLine : public TControl {
  public:
    // As wide as the bar (240) and one text line high, at (0, 0) in parent; hidden until the host shows it.
    explicit TZonesLine(TControl& parent);
    ~TZonesLine() override;

    static constexpr int kDesignWidth = 240;
    static constexpr int kDesignHeight = 20;

    const std::wstring& Text() const { return FText; }
    // Repaints only when the text changed (the once-a-second work sets it every tick).
    void SetText(const std::wstring& text);

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void Paint(HDC dc);
    std::wstring FText;
};

}  // namespace tavorin::win
