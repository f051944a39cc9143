// Helpers of the control kit tests: a shown test form, pixel reads, the dialog currently up.
#pragma once
#include <windows.h>
#include <string>
#include "form.h"

namespace tavorin::win::test {

// A visible dialog-like form at a fixed place.
class TestForm : public TForm {
  public:
    explicit TestForm(int clientWidth = 320, int clientHeight = 200, bool dialogKeys = true);
    ~TestForm() override { DestroyHandle(); }
};

// The colour at a point of the window's client area, read from the window after it repainted.
COLORREF ClientPixel(HWND wnd, int x, int y);

// The visible kit form of this thread whose window class starts with the name, or null.
TForm* FindShownForm(const std::wstring& classPrefix);

}  // namespace tavorin::win::test
