// The screen object: its size, the fonts of menus, hints and icons, and the cursors by number.
#pragma once
#include <windows.h>
#include <map>
#include "controls/font.h"

namespace tavorin::win {

using TCursor = int;
// The numbers the program registers its cursors under; 0 leaves the window class's cursor.
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = 2;
constexpr TCursor crHourGlass = 11;
constexpr TCursor crHandPoint = 21;

class TScreen {
  public:
    static TScreen& Instance();

    int Width() const { return ::GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return ::GetSystemMetrics(SM_CYSCREEN); }

    TFont& MenuFont() { return menuFont_; }
    TFont& HintFont() { return hintFont_; }
    TFont& IconFont() { return iconFont_; }

    // Null for crDefault; an unknown number gives the arrow.
    HCURSOR Cursor(TCursor cursor) const;
    void SetCursor(TCursor cursor, HCURSOR handle);

  private:
    TScreen();
    TFont menuFont_, hintFont_, iconFont_;
    std::map<TCursor, HCURSOR> cursors_;
};

inline TScreen& Screen() {
    return TScreen::Instance();
}

}  // namespace tavorin::win
