// Loading the program's cursor pictures and handing them to the screen's cursor numbers.
#include "clock/cursors.h"
#include "controls/windowdpi.h"

#include <vector>

#include "controls/screen.h"
#include "hgeneral.h"

namespace tavorin::win {

namespace {

struct TInstalledCursor {
    int Number;
    HCURSOR Handle;
    HCURSOR Previous;
};

std::vector<TInstalledCursor>& Installed() {
    static std::vector<TInstalledCursor> cursors;
    return cursors;
}

void Install(int number, const wchar_t* trueColorName, const wchar_t* paletteName) {
    const bool trueColor = UseTrueColorCursors();
    const wchar_t* name = trueColor ? trueColorName : paletteName;
    // The true-colour cursors are drawn at 32, 48 and 64 pixels: the system's cursor size at its resolution
    // picks one. LoadImage rather than LoadCursor: the cursor is ours to destroy at the end.
    const int size = trueColor ? SystemMetricForDpi(SM_CXCURSOR, SystemDpi()) : 0;
    auto* cursor = static_cast<HCURSOR>(::LoadImageW(::GetModuleHandleW(nullptr), name, IMAGE_CURSOR, size, size, 0));
    if (!cursor)
        return;
    Installed().push_back({number, cursor, Screen().Cursor(number)});
    Screen().SetCursor(number, cursor);
}

}  // namespace

bool UseTrueColorCursors() {
    HDC screen = ::GetDC(nullptr);
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES);
    ::ReleaseDC(nullptr, screen);
    return bits >= 24 && QueryWindowsVersion() >= wvWinXP;
}

void InstallCursors() {
    Install(crHandPoint, L"HANDCURSOR32", L"HANDCURSOR04");
    Install(crHourGlass, L"WAITCURSOR32", L"WAITCURSOR04");
    Install(crArrow, L"ARROWCURSOR32", L"ARROWCURSOR04");
}

void InstallMoveCursor() {
    Install(crMoveCursor, L"MOVECURSOR32", L"MOVECURSOR04");
}

void FreeCursors() {
    // In reverse, so a number installed twice ends with the cursor it had first.
    for (auto it = Installed().rbegin(); it != Installed().rend(); ++it) {
        const TInstalledCursor& c = *it;
        Screen().SetCursor(c.Number, c.Previous);
        ::DestroyCursor(c.Handle);
    }
    Installed().clear();
}

}  // namespace tavorin::win
