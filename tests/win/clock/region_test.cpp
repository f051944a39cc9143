// Window regions from outlines on real windows: the nine-lobed default, no polygons, damaged counts, children.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "clock/outlines.h"
#include "clock/region.h"
#include "handles.h"

namespace tavorin::win {
namespace {

// Applies outlines to real windows and asks GDI which points remain, so the checks rest on the
// regions the system holds and not on the outline's numbers. MakeWindow supplies the windows, and
// InWindowRegion copies a window's region back and tests one point in it. Those points count from
// the window's own corner, not the screen's. The last two tests cover an outline drawn into a
// bitmap and the joined regions of child windows.
LRESULT CALLBACK PlainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

// A real top-level popup (or child) window of a plain class.
UniqueWindow MakeWindow(HWND parent, int x, int y, int width, int height, bool visible = true) {
    // Runs once per process, at the first call; registering the same class name again would fail.
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = PlainProc;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.lpszClassName = L"TavorinRegionTest";
        cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        return ::RegisterClassW(&cls) != 0;
    }();
    EXPECT_TRUE(registered);
    // WS_POPUP without a border or caption makes the client area fill the whole window. For a
    // child, x and y count from the parent's client area.
    const DWORD style = (parent ? WS_CHILD : WS_POPUP) | (visible ? WS_VISIBLE : 0);
    return UniqueWindow(::CreateWindowExW(0, L"TavorinRegionTest", L"", style, x, y, width, height, parent, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr));
}

// Whether the window's own region contains the point; -1 when it has no region.
int InWindowRegion(HWND window, int x, int y) {
    // GetWindowRgn copies into a region that must already exist, so an empty one is made to
    // receive it.
    UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(window, region.get()) == ERROR)
        return -1;
    return ::PtInRegion(region.get(), x, y) ? 1 : 0;
}

TEST(ApplyOutline, TheDefaultOutlineCutsTheWindowToNineLobes) {
    UniqueWindow window = MakeWindow(nullptr, 50, 50, 301, 301);
    ASSERT_TRUE(window);
    ApplyOutline(window.get(), DefaultOutline(301, 301));
    EXPECT_EQ(InWindowRegion(window.get(), 150, 150), 1);
    EXPECT_EQ(InWindowRegion(window.get(), 2, 2), 0) << "corner";
    EXPECT_EQ(InWindowRegion(window.get(), 150, 4), 1) << "the lobe at the top";
    EXPECT_EQ(InWindowRegion(window.get(), 150, 290), 0) << "the dip at the bottom";
    // Together with the check before, this places the bottom edge in column 150 between rows 276
    // and 290.
    EXPECT_EQ(InWindowRegion(window.get(), 150, 276), 1);
}

TEST(ApplyOutline, EverySizeOfTheDefaultOutlineIsAcceptedAsTheSameArea) {
    UniqueWindow window = MakeWindow(nullptr, 0, 0, 400, 400, false);
    for (int size = 240; size <= 340; ++size) {
        SCOPED_TRACE(size);
        // Three more in height than in width, such as 240 by 243, so the shape is not tested on
        // squares alone.
        const TPolyPolygonRgn outline = DefaultOutline(size, size + 3);
        std::vector<POINT> points;
        for (const TPoint& p : outline.Points)
            points.push_back({p.X, p.Y});
        // A single count hands all points to GDI as one polygon, so the comparison relies on the
        // default outline having just one.
        const INT count = static_cast<INT>(points.size());
        UniqueRegion plain(::CreatePolyPolygonRgn(points.data(), &count, 1, WINDING));
        UniqueRegion region = CreateOutlineRegion(outline);
        ASSERT_TRUE(region);
        UniqueRegion difference(::CreateRectRgn(0, 0, 0, 0));
        // RGN_XOR keeps what lies in exactly one of the two regions; an empty result means both
        // cover the same area. A failed call returns ERROR, which also differs from NULLREGION.
        EXPECT_EQ(::CombineRgn(difference.get(), plain.get(), region.get(), RGN_XOR), NULLREGION);
        // After a successful call the system owns the region, so the wrapper must give it up and
        // not delete it.
        EXPECT_TRUE(::SetWindowRgn(window.get(), region.release(), FALSE));
    }
}

TEST(ApplyOutline, NoPolygonsMeansNoRegionAndTheWholeWindowShows) {
    UniqueWindow window = MakeWindow(nullptr, 50, 50, 100, 80);
    // A region is set first, so that the -1 below shows it being taken away.
    ApplyOutline(window.get(), TPolyPolygonRgn{{3}, {{0, 0}, {50, 0}, {0, 50}}});
    EXPECT_EQ(InWindowRegion(window.get(), 5, 5), 1);
    ApplyOutline(window.get(), TPolyPolygonRgn{});
    EXPECT_EQ(InWindowRegion(window.get(), 5, 5), -1);
    // Without a window the region is made and dropped.
    ApplyOutline(nullptr, DefaultOutline(100, 80));
}

TEST(ApplyOutline, WindingRuleFillsTheFlowerAndDamagedCountsUseOnlyWhatFits) {
    UniqueWindow window = MakeWindow(nullptr, 0, 0, 40, 40);
    // A square and, inside it, the same square again: winding keeps the inside filled.
    const TPolyPolygonRgn nested{{4, 4}, {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {20, 10}, {20, 20}, {10, 20}}};
    ApplyOutline(window.get(), nested);
    // Both squares run in the same direction, so the winding count here is 2 and the point is
    // filled. An even-odd rule would leave a hole.
    EXPECT_EQ(InWindowRegion(window.get(), 15, 15), 1);
    // Counts beyond the vertices (from a damaged file) never reach the region call.
    ApplyOutline(window.get(), TPolyPolygonRgn{{4, 1000000}, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}});
    // The first polygon uses up all four vertices and none are left for the second, so the 20 by
    // 20 square still applies.
    EXPECT_EQ(InWindowRegion(window.get(), 5, 5), 1);
    EXPECT_EQ(InWindowRegion(window.get(), 25, 25), 0);
    ApplyOutline(window.get(), TPolyPolygonRgn{{-5}, {{0, 0}, {20, 0}, {20, 20}}});
    // The only count is negative, so no polygon remains. The result is that of an empty outline,
    // and the square set before is gone.
    EXPECT_EQ(InWindowRegion(window.get(), 5, 5), -1);
}

TEST(OutlineToBitmap, IsBlackWithTheOutlineWhite) {
    UniqueBitmap bitmap = OutlineToBitmap(DefaultOutline(301, 301), 301, 301);
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    ::GetObjectW(bitmap.get(), sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 301);
    EXPECT_EQ(info.bmHeight, 301);
    EXPECT_EQ(info.bmBitsPixel, 24);
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    // GetPixel reads through a DC, so the bitmap has to be selected into one. Declared last, the
    // guard is destroyed before the DC and the bitmap.
    SelectGuard select(dc.get(), bitmap.get());
    EXPECT_EQ(::GetPixel(dc.get(), 150, 150), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(dc.get(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(dc.get(), 150, 290), RGB(0, 0, 0));
}

TEST(CombineChildRegions, UnitesVisibleChildrenWithTheirOwnRegions) {
    UniqueWindow form = MakeWindow(nullptr, 0, 0, 300, 200);
    UniqueWindow round = MakeWindow(form.get(), 10, 20, 100, 100);
    ::SetWindowRgn(round.get(), ::CreateEllipticRgn(0, 0, 100, 100), TRUE);
    UniqueWindow plain = MakeWindow(form.get(), 150, 30, 40, 20);
    UniqueWindow hidden = MakeWindow(form.get(), 200, 120, 50, 50, false);
    // The result is in the form's coordinates: (60, 70) is (50, 50) in the round child, and (12,
    // 22) is its (2, 2), inside its rectangle but outside its ellipse.
    UniqueRegion region = CombineChildRegions(form.get());
    ASSERT_TRUE(region);
    EXPECT_TRUE(::PtInRegion(region.get(), 60, 70)) << "middle of the round child";
    EXPECT_FALSE(::PtInRegion(region.get(), 12, 22)) << "corner cut off by its ellipse";
    EXPECT_TRUE(::PtInRegion(region.get(), 151, 31));
    // The plain child covers columns 150 to 189, so this point is just past its right edge.
    EXPECT_FALSE(::PtInRegion(region.get(), 191, 31));
    EXPECT_FALSE(::PtInRegion(region.get(), 220, 140)) << "hidden child";
    // The form's own bare area adds nothing to the region.
    EXPECT_FALSE(::PtInRegion(region.get(), 5, 5));
}

}  // namespace
}  // namespace tavorin::win
