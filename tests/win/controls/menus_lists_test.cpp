// Owner-drawn popup menus (measured and chosen in a real menu loop, drawn into a bitmap) and list view images.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <functional>
#include "monitors.h"
#include "controls/fonts.h"
#include "controls/graphics.h"
#include "controls/listview.h"
#include "controls/menuitem.h"
#include "controls/popupmenu.h"
#include "controls_env.h"
#include "handles.h"
#include "kit_pictures.h"
#include "timer.h"

namespace tavorin::win::test {
namespace {

// The timer (enabled by the caller) runs the action once, as soon as the menu shows (inside its loop).
void WhileShown(TTimer& timer, TZorvoPopupMenu& menu, std::function<void()> action) {
    timer.SetInterval(50);
    timer.OnTimer = [&menu, action = std::move(action)](TTimer& t) {
        if (!menu.Handle())
            return;
        t.SetEnabled(false);
        action();
    };
}

TEST(PopupMenu, ItemsAreMeasuredInTheMenusHeightAndTheChosenOneClicks) {
    TestForm owner;
    owner.Show();
    TZorvoPopupMenu menu;
    menu.SetItemHeight(36);
    EXPECT_TRUE(menu.Font().SameAs(ProgramFont()));
    TZorvoMenuItem& exitItem = menu.Items().Add(L"Exit");
    menu.Items().Add(L"-");
    TZorvoMenuItem& about = menu.Items().Add(L"&About");
    about.SetChecked(true);
    int exits = 0;
    exitItem.OnClick = [&](TZorvoMenuItem&) { ++exits; };

    std::vector<RECT> rects;
    TTimer timer;
    WhileShown(timer, menu, [&] {
        for (int i = 0; i < 3; ++i) {
            RECT r{};
            ::GetMenuItemRect(owner.Handle(), menu.Handle(), i, &r);
            rects.push_back(r);
        }
        // Down to the first item and choose it, as the keyboard would.
        HWND popup = ::FindWindowW(L"#32768", nullptr);
        ::PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    });
    timer.SetEnabled(true);
    TZorvoMenuItem* chosen = menu.Popup(200, 200, owner.Handle());
    EXPECT_EQ(chosen, &exitItem);
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].bottom - rects[0].top, 36);
    EXPECT_EQ(rects[1].bottom - rects[1].top, 4);
    EXPECT_EQ(rects[2].bottom - rects[2].top, 36);
    // The widest item sets the width: "Exit" measures 36 + its text + 20.
    SIZE exitSize = exitItem.Measure();
    EXPECT_EQ(exitSize.cy, 36);
    EXPECT_GT(exitSize.cx, 36 + 20);
    EXPECT_GE(rects[0].right - rects[0].left, exitSize.cx);
    EXPECT_EQ(menu.Handle(), nullptr);
}

// Opened on a monitor of 150 % beside a primary of 100 % (a set the test gives), the menu is measured and drawn for
// that monitor: its items are half as high again, in a font for 144 DPI and with the pictures drawn for it; opened
// on the primary again, it is back at 96.
TEST(PopupMenu, OpensAtTheResolutionOfTheMonitorUnderIt) {
    const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    SetMonitorSource([&] {
        return std::vector<TMonitor>{{u"one", {0, 0, w, h}, {0, 0, w, h}, true, 96},
                                     {u"two", {w, 0, w + 1920, 1080}, {w, 0, w + 1920, 1080}, false, 144}};
    });
    TestForm owner;
    owner.Show();
    TZorvoPopupMenu menu;
    menu.SetItemHeight(36);
    TZorvoMenuItem& item = menu.Items().Add(L"Exit");
    std::vector<int> picturesAsked;
    item.SetPictureLoader([&](int dpi) {
        picturesAsked.push_back(dpi);
        return TPngGraphic();
    });
    int height = 0;
    TTimer timer;
    WhileShown(timer, menu, [&] {
        RECT r{};
        ::GetMenuItemRect(owner.Handle(), menu.Handle(), 0, &r);
        height = r.bottom - r.top;
        ::PostMessageW(::FindWindowW(L"#32768", nullptr), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    const auto openAt = [&](int x, int y) {
        height = 0;
        timer.SetEnabled(true);
        menu.Popup(x, y, owner.Handle());
        return height;
    };
    EXPECT_EQ(DpiAtPoint({w + 200, 200}), 144);
    EXPECT_EQ(openAt(w + 200, 200), 54);
    EXPECT_EQ(menu.Dpi(), 144);
    const LONG wide = item.Measure().cx;
    EXPECT_EQ(openAt(200, 200), 36);
    EXPECT_NEAR(wide, item.Measure().cx * 3 / 2, 8) << "the text is not measured in the font for 144 DPI";
    SetMonitorSource({});
    ASSERT_FALSE(picturesAsked.empty());
    EXPECT_EQ(picturesAsked.front(), 144);
    EXPECT_EQ(picturesAsked.back(), 96);
}

// Draws an item into a bitmap and reads it back.
class DrawnItem {
  public:
    DrawnItem(const TZorvoMenuItem& item, int width, int height, UINT state) : width_(width) {
        WindowDc screen(nullptr);
        dc_.reset(::CreateCompatibleDC(screen.get()));
        // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with that would lose the colours.
        bmp_.reset(::CreateCompatibleBitmap(screen.get(), width, height));
        select_ = ::SelectObject(dc_.get(), bmp_.get());
        item.Draw(dc_.get(), RECT{0, 0, width, height}, state);
    }
    // Members are destroyed in reverse order, bitmap before DC, and a bitmap still selected into a
    // DC cannot be deleted, so the old one goes back first.
    ~DrawnItem() { ::SelectObject(dc_.get(), select_); }
    COLORREF At(int x, int y) const { return ::GetPixel(dc_.get(), x, y); }
    // Pixels in the columns x0..x1 that are not the colour.
    int Other(int x0, int x1, int height, COLORREF c) const {
        int n = 0;
        // x1 itself is excluded: 184 and 200 cover columns 184 to 199. Keep the range inside the
        // bitmap, as GetPixel returns CLR_INVALID outside it and that would count as a different
        // colour.
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) != c;
        return n;
    }

  private:
    int width_;
    UniqueMemoryDc dc_;
    UniqueBitmap bmp_;
    HGDIOBJ select_;
};

TEST(PopupMenu, ItemDrawingColumnsColoursCheckMarkAndIcon) {
    TZorvoPopupMenu menu;
    menu.SetItemHeight(36);
    TZorvoMenuItem& item = menu.Items().Add(L"Options");
    item.SetChecked(true);
    item.SetPNG(*SolidPng(16, 16, RGB(0, 200, 0)));
    ASSERT_FALSE(MenuCheckMark().IsEmpty()) << "the check mark comes from the program's resources";

    DrawnItem plain(item, 200, 36, 0);
    // The 16-pixel icon starts at (36 - 16) / 2 = 10, so (1, 1) shows the column's background and
    // (18, 18) the icon.
    EXPECT_EQ(plain.At(1, 1), ::GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(plain.At(18, 18), RGB(0, 200, 0));  // the icon, centred in the 36-pixel column
    EXPECT_EQ(plain.At(100, 1), ::GetSysColor(COLOR_MENU));
    EXPECT_GT(plain.Other(184, 200, 36, ::GetSysColor(COLOR_MENU)), 20) << "check mark in the last 16 pixels";
    EXPECT_GT(plain.Other(40, 184, 36, ::GetSysColor(COLOR_MENU)), 20) << "caption";

    DrawnItem selected(item, 200, 36, ODS_SELECTED);
    EXPECT_EQ(selected.At(1, 1), ::GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(selected.At(100, 1), ::GetSysColor(VisualStylesActive() ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT));

    DrawnItem disabled(item, 200, 36, ODS_DISABLED);
    EXPECT_EQ(disabled.At(1, 1), ::GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(disabled.At(100, 1), ::GetSysColor(COLOR_MENU));

    menu.SetBiDiMode(bdRightToLeft);
    DrawnItem mirrored(item, 200, 36, 0);
    // Mirroring puts the icon column at 164 to 199 and the check mark at 0 to 15.
    EXPECT_EQ(mirrored.At(198, 1), ::GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(mirrored.At(200 - 18, 18), RGB(0, 200, 0));
    EXPECT_GT(mirrored.Other(0, 16, 36, ::GetSysColor(COLOR_MENU)), 20);

    TZorvoMenuItem& separator = menu.Items().Add(L"-");
    menu.SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(separator.Measure().cy, 4);
    DrawnItem line(separator, 200, 4, 0);
    // The separator's line crosses row 1, while row 3 is already background.
    EXPECT_NE(line.At(100, 1), ::GetSysColor(COLOR_MENU));
    EXPECT_EQ(line.At(100, 3), ::GetSysColor(COLOR_MENU));
}

TEST(ListView, ImageListsAttachOnlyWhileTheyHoldPictures) {
    TestForm form;
    TZorvoListView list(form);
    EXPECT_EQ(ListView_GetImageList(list.Handle(), LVSIL_SMALL), nullptr);
    list.SmallImages().Add(*SolidPng(16, 16, RGB(255, 0, 0), 128));
    EXPECT_EQ(ListView_GetImageList(list.Handle(), LVSIL_SMALL), list.SmallImages().Handle());
    EXPECT_EQ(ListView_GetImageList(list.Handle(), LVSIL_NORMAL), nullptr);

    // The picture keeps its alpha: half-transparent red over white is pink.
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(::CreateCompatibleDC(screen.get()));
    UniqueBitmap bmp(::CreateCompatibleBitmap(screen.get(), 16, 16));
    // Declared after the DC and the bitmap, so it is destroyed before both.
    SelectGuard sel(dc.get(), bmp.get());
    RECT all{0, 0, 16, 16};
    FillSolid(dc.get(), all, RGB(255, 255, 255));
    ImageList_Draw(list.SmallImages().Handle(), 0, dc.get(), 0, 0, ILD_NORMAL);
    COLORREF c = ::GetPixel(dc.get(), 8, 8);
    EXPECT_EQ(GetRValue(c), 255);
    // Green is 0 in the picture and 255 behind it: 255 * (255 - 128) / 255 = 127. Without alpha it
    // would be 0; the tolerance of 3 allows for rounding in the blend.
    EXPECT_NEAR(GetGValue(c), 127, 3);
    EXPECT_NEAR(GetBValue(c), 127, 3);

    list.SmallImages().Clear();
    EXPECT_EQ(ListView_GetImageList(list.Handle(), LVSIL_SMALL), nullptr);
}

}  // namespace
}  // namespace tavorin::win::test
