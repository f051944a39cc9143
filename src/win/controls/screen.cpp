// Screen fonts from the system's settings and the cursor table.
#include "controls/screen.h"

namespace tavorin::win {

// Creates one screen object at the first call and keeps it until the program ends. Its
// construction reads the fonts from the system settings and fills the cursor table, which
// SetCursor extends and Cursor searches.
TScreen& TScreen::Instance() {
    static TScreen screen;
    return screen;
}

TScreen::TScreen() {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    // If the call fails, both fonts keep what their own construction gave them.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        menuFont_.AssignLogFont(ncm.lfMenuFont);
        hintFont_.AssignLogFont(ncm.lfStatusFont);
    }
    LOGFONTW icon{};
    if (::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0))
        iconFont_.AssignLogFont(icon);
    hintFont_.SetColor(clInfoText);
    cursors_[crArrow] = ::LoadCursorW(nullptr, IDC_ARROW);
    cursors_[crHourGlass] = ::LoadCursorW(nullptr, IDC_WAIT);
    cursors_[crHandPoint] = ::LoadCursorW(nullptr, IDC_HAND);
}

HCURSOR TScreen::Cursor(TCursor cursor) const {
    if (cursor == crDefault)
        return nullptr;
    auto it = cursors_.find(cursor);
    // A number registered with a null handle also gives the arrow.
    return it != cursors_.end() && it->second ? it->second : ::LoadCursorW(nullptr, IDC_ARROW);
}

void TScreen::SetCursor(TCursor cursor, HCURSOR handle) {
    cursors_[cursor] = handle;
}

}  // namespace tavorin::win
