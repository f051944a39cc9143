// The program's cursors from its resources: installed under 21, 11 and 2 (and 100 for dragging), handed back.
#include <windows.h>

#include <gtest/gtest.h>

#include "clock/clock.h"
#include "clock/cursors.h"
#include "controls/screen.h"
#include "gl/opengl.h"

namespace tavorin::win {
namespace {

// GetIconInfo hands back copies of the cursor's bitmaps that the caller owns, so both are deleted
// here and the cursor itself stays untouched. A failed query gives (-1, -1), which matches none of
// the expected hot spots and so shows up as a failed comparison.
POINT HotSpot(HCURSOR cursor) {
    ICONINFO info{};
    if (!::GetIconInfo(cursor, &info))
        return {-1, -1};
    ::DeleteObject(info.hbmMask);
    // A monochrome cursor has no colour bitmap: its mask carries both halves and this handle is
    // null.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

TEST(Cursors, AreInstalledUnderTheScreensNumbersAndHandedBack) {
    // Read before anything is installed, so the last check can tell that FreeCursors put back this
    // very handle.
    const HCURSOR systemHand = Screen().Cursor(crHandPoint);
    EXPECT_TRUE(UseTrueColorCursors()) << "a 24-bit display on a later Windows";
    InstallCursors();
    InstallMoveCursor();
    struct Case {
        int number;
        POINT hotSpot;
    };
    for (const Case& c : {Case{crHandPoint, {12, 1}}, Case{crHourGlass, {15, 15}}, Case{crArrow, {1, 1}},
                          Case{crMoveCursor, {16, 16}}}) {
        SCOPED_TRACE(c.number);
        const HCURSOR cursor = Screen().Cursor(c.number);
        ASSERT_NE(cursor, nullptr);
        const POINT hot = HotSpot(cursor);
        EXPECT_EQ(hot.x, c.hotSpot.x);
        EXPECT_EQ(hot.y, c.hotSpot.y);
    }
    EXPECT_NE(Screen().Cursor(crHandPoint), systemHand);
    FreeCursors();
    EXPECT_EQ(Screen().Cursor(crHandPoint), systemHand);
}

// The face shows the program's arrow, as the forms around it do.
TEST(Cursors, TheClockFaceShowsTheProgramsArrow) {
    ASSERT_TRUE(InitOpenGL());
    InstallCursors();
    {
        // The inner scope destroys the clock and its window while the cursors are still installed
        // and before the GL context is released.
        TClock clock;
        clock.CreateWnd(nullptr, 40, 40);
        ::SetCursor(nullptr);
        ::SendMessageW(clock.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(clock.Handle()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // The cursor was cleared just before the message, so a match can only come from the
        // clock's answer to WM_SETCURSOR.
        EXPECT_EQ(::GetCursor(), Screen().Cursor(crArrow));
        EXPECT_NE(Screen().Cursor(crArrow), ::LoadCursorW(nullptr, IDC_ARROW)) << "the program's own arrow";
    }
    FreeCursors();
    wglMakeCurrent(nullptr, nullptr);
}

TEST(Cursors, BothVariantsOfEveryCursorAreCarried) {
    for (const wchar_t* name : {L"HANDCURSOR32", L"WAITCURSOR32", L"ARROWCURSOR32", L"MOVECURSOR32", L"HANDCURSOR04",
                                L"WAITCURSOR04", L"ARROWCURSOR04", L"MOVECURSOR04"}) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(name));
        // Loaded without LR_SHARED, so each handle belongs to the test and is destroyed in the
        // loop.
        HANDLE cursor = ::LoadImageW(::GetModuleHandleW(nullptr), name, IMAGE_CURSOR, 0, 0, 0);
        ASSERT_NE(cursor, nullptr);
        ::DestroyCursor(static_cast<HCURSOR>(cursor));
    }
}

}  // namespace
}  // namespace tavorin::win
