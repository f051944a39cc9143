// The time-zone dialog on Wine's registry zones and the world map window with its picture, cursor and drag.
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>
#include <memory>
#include <gtest/gtest.h>
#include "controls/screen.h"
#include "win/kit_env.h"
#include "strings.h"
#include "timer.h"
#include "timezones/systemzone.h"
#include "timezones/timezoneform.h"
#include "timezones/worldmapform.h"

namespace tavorin {
namespace {

using win::test::CaughtErrors;
using win::test::PumpUntil;

// Whatever a test does, the process leaves with the zone it started in (Wine refuses the change anyway).
class ZoneGuard : public ::testing::Test {
  protected:
    // Taken before the test body builds a form, because filling the form already applies a zone.
    void SetUp() override { saved_ = CurrentSystemZone(); }
    void TearDown() override {
        // Both sides go through FromSystemZone, so they are compared in the same converted form.
        // The zone is written back when they differ and left alone otherwise.
        const TZoneInfo now = FromSystemZone(CurrentSystemZone());
        if (!(now == FromSystemZone(saved_)))
            SetSystemZone(saved_);
    }
    TIME_ZONE_INFORMATION saved_{};
};

using TimeZoneDialog = ZoneGuard;

TEST_F(TimeZoneDialog, FillsFromTheRegistryWestToEast) {
    TTimeZoneForm form;
    EXPECT_EQ(form.Caption(), L"Time Zone");
    EXPECT_EQ(form.ClientSize().cx, 528);
    EXPECT_EQ(form.ClientSize().cy, 352);
    auto& list = form.ListTZ();
    ASSERT_GT(list.ItemCount(), 100);  // Wine lists about 139
    // Row i of the list and element i of ZoneInfos() describe the same zone. The loop below and
    // the selection tests index one with the row of the other, so the sizes must match first.
    ASSERT_EQ(static_cast<int>(form.ZoneInfos().size()), list.ItemCount());
    ASSERT_EQ(list.ColumnCount(), 3);
    for (int i = 0; i < list.ItemCount(); ++i) {
        const TZoneEntry& zone = form.ZoneInfos()[static_cast<std::size_t>(i)];
        EXPECT_EQ(list.ItemText(i, 0), win::ToWide(zone.display)) << i;
        EXPECT_EQ(list.ItemText(i, 1), win::ToWide(zone.standardName)) << i;
        EXPECT_EQ(list.ItemText(i, 2), win::ToWide(zone.daylightName)) << i;
        if (i > 0) {
            // Asks that no zone sorts before its predecessor. Zones with equal biases pass, since
            // ZoneBefore is false for them both ways round.
            EXPECT_FALSE(ZoneBefore(zone.info, form.ZoneInfos()[static_cast<std::size_t>(i) - 1].info)) << i;
        }
    }
    // A bias is the number of minutes to add to local time to get UTC, so west is positive: 720 is
    // UTC-12 and -780 is UTC+13. West to east therefore means falling biases.
    EXPECT_EQ(form.ZoneInfos().front().info.bias, 720);
    EXPECT_LE(form.ZoneInfos().back().info.bias, -780);
    // Zones without daylight saving carry no daylight bias after normalising.
    for (const TZoneEntry& zone : form.ZoneInfos())
        if (zone.info.daylightDate.month == 0) {
            // Month 0 marks a zone with no change date. A leftover bias such as -60 there would
            // make two otherwise equal zones compare as different.
            EXPECT_EQ(zone.info.daylightBias, 0) << win::WideToUtf8(win::ToWide(zone.display));
        }
    // Sized to the widest text: the display names are wider than the designed 177 pixels.
    EXPECT_GT(list.ColumnWidth(0), 177);
}

TEST_F(TimeZoneDialog, KeepsTheRegistryOrderOfZonesWithEqualBiases) {
    const std::vector<TZoneEntry> raw = ReadRegistryZones(true);
    TTimeZoneForm form;
    const auto& sorted = form.ZoneInfos();
    ASSERT_EQ(sorted.size(), raw.size());
    // Finds a sorted entry's place in the unsorted list by its display and standard names
    // together. The first match wins, and -1 means there was none.
    auto registryIndex = [&](const TZoneEntry& z) {
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (raw[i].display == z.display && raw[i].standardName == z.standardName)
                return static_cast<int>(i);
        return -1;
    };
    int groups = 0;
    // In a sorted list, "previous is not before current" can only mean that the two are equal. If
    // registry entries 0, 1 and 2 have biases 300, 0 and 300, the sorted order must be 0, 2, 1;
    // the pair (0, 2) is checked, and 2, 0, 1 would fail.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (!ZoneBefore(sorted[i - 1].info, sorted[i].info)) {  // equal biases
            // Counts neighbouring pairs, not distinct biases: three zones sharing one bias add
            // two. The check after the loop keeps the test from passing with hardly a pair
            // compared.
            ++groups;
            EXPECT_LT(registryIndex(sorted[i - 1]), registryIndex(sorted[i])) << i;
        }
    EXPECT_GT(groups, 10);  // many zones share their biases
}

TEST_F(TimeZoneDialog, SelectsTheZoneInForceAndBrowsingCarriesOnWhenTheSystemRefuses) {
    CaughtErrors errors;
    // Declared before the form because the callback holds it by reference and already runs while
    // the form is being constructed.
    int clockSets = 0;
    TTimeZoneForm form([&] { ++clockSets; });
    const int row = form.ListTZ().ItemIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(row, FindZone(form.ZoneInfos(), FromSystemZone(saved_)));
    EXPECT_EQ(clockSets, 1);  // the selected zone was applied once at filling
    form.Show();
    EXPECT_TRUE(ListView_IsItemVisible(form.ListTZ().Handle(), row));

    // Wine refuses the change (no right to the time zone): the list moves, the zone stays, nothing complains.
    const int other = row == 0 ? 1 : 0;
    // The row differs from the current one, so this is a real change of selection and the zone is
    // applied again.
    form.ListTZ().SetItemIndex(other);
    EXPECT_EQ(form.ListTZ().ItemIndex(), other);
    // The callback runs for the new row even though the system kept its old zone, taking the count
    // from 1 to 2.
    EXPECT_EQ(clockSets, 2);
    EXPECT_EQ(FromSystemZone(CurrentSystemZone()), FromSystemZone(saved_));
    EXPECT_TRUE(errors.Texts().empty());
}

TEST(ZoneRegistry, TheAnsiReaderOfWindows9xReadsWhatTheWideOneReads) {
    const std::wstring nt = TimeZonesKeyPath(true);
    // Both readers get the same key path, so the flag is the one thing that differs between the
    // two calls.
    const std::vector<TZoneEntry> wide = ReadRegistryZones(true, HKEY_LOCAL_MACHINE, nt);
    const std::vector<TZoneEntry> ansi = ReadRegistryZones(false, HKEY_LOCAL_MACHINE, nt);
    ASSERT_EQ(ansi.size(), wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        EXPECT_EQ(ansi[i].info, wide[i].info) << i;
        EXPECT_EQ(ansi[i].standardName, wide[i].standardName) << i;
    }
}

TEST_F(TimeZoneDialog, AnEmptyZoneKeyGivesAnEmptyListAndApplyingDoesNothing) {
    int clockSets = 0;
    // The zones are passed in rather than read by the form. The key does not exist, so the reader
    // has to return an empty vector instead of failing.
    TTimeZoneForm form([&] { ++clockSets; }, ReadRegistryZones(true, HKEY_CURRENT_USER, L"Software\\NoSuchTimeZones"));
    EXPECT_EQ(form.ListTZ().ItemCount(), 0);
    EXPECT_EQ(form.ListTZ().ItemIndex(), -1);
    form.ApplySelectedZone();
    // Covers construction as well as the explicit call: with no row selected, neither may reach
    // the callback.
    EXPECT_EQ(clockSets, 0);
}

TEST_F(TimeZoneDialog, ReadsDamagedZonesWithoutFailing) {
    // A private key: a zone with a short TZI, one without values, one with a non-string Display.
    const wchar_t* path = L"Software\\Tavorin\\TestTimeZones";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path);
    HKEY root = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr),
              ERROR_SUCCESS);
    // Returns an open key, which the caller has to close.
    auto zone = [&](const wchar_t* name) {
        HKEY k = nullptr;
        ::RegCreateKeyExW(root, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
        return k;
    };
    HKEY a = zone(L"A Short");
    // An array rather than a pointer, so that sizeof gives the size in bytes including the
    // terminating null, which a REG_SZ value should contain.
    const wchar_t display[] = L"(UTC-05:00) Short";
    ::RegSetValueExW(a, L"Display", 0, REG_SZ, reinterpret_cast<const BYTE*>(display), sizeof(display));
    // The first four bytes are little-endian: 0x0000012C is 300. The 7 is the first of the four
    // bytes of the next field, so a reader that accepted partial fields would show a standard bias
    // of 7.
    const BYTE shortTzi[] = {0x2C, 0x01, 0, 0, 7};  // bias 300, then a cut standard bias
    ::RegSetValueExW(a, L"TZI", 0, REG_BINARY, shortTzi, sizeof(shortTzi));
    // The name fields of TIME_ZONE_INFORMATION hold 32 characters including the terminator, so 31
    // of these should survive.
    const wchar_t longStd[] = L"A standard name much longer than thirty-one characters";
    ::RegSetValueExW(a, L"Std", 0, REG_SZ, reinterpret_cast<const BYTE*>(longStd), sizeof(longStd));
    ::RegCloseKey(a);
    ::RegCloseKey(zone(L"B Empty"));
    HKEY c = zone(L"C Number");
    // Stored as REG_DWORD, so its four bytes must not be taken for text. The zone is still listed,
    // with an empty display name.
    DWORD number = 5;
    ::RegSetValueExW(c, L"Display", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    ::RegCloseKey(c);
    ::RegCloseKey(root);

    const std::vector<TZoneEntry> zones = ReadRegistryZones(true, HKEY_CURRENT_USER, path);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path);
    // Damaged zones are kept, not dropped. The indexes below rely on this count and on the zones
    // coming back in the order A, B, C.
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_EQ(zones[0].display, u"(UTC-05:00) Short");
    EXPECT_EQ(zones[0].info.bias, 300);
    EXPECT_EQ(zones[0].info.standardBias, 0);  // no change date: normalised
    EXPECT_EQ(ZoneName(zones[0].info.standardName).size(), 31u);
    EXPECT_EQ(zones[1].display, u"");
    EXPECT_EQ(zones[1].info, TZoneInfo{});
    EXPECT_EQ(zones[2].display, u"");
}

// Runs the handler once the named form is shown inside a modal loop that the call below starts.
void WhenShown(const std::wstring& className, std::function<void(HWND)> act) {
    // Static because this function returns before the modal loop starts, and the timer has to
    // outlive it. A later call replaces the timer of the previous one.
    static std::unique_ptr<win::TTimer> timer;
    timer = std::make_unique<win::TTimer>();
    timer->SetInterval(100);
    // The class name and the handler are copied into the closure. Whatever the handler itself
    // captures by reference must live until the modal call returns.
    timer->OnTimer = [className, act](win::TTimer& t) {
        // Walks the top-level windows from the top of the Z order. If none matches yet, the timer
        // stays enabled and the next tick looks again.
        for (HWND wnd = ::GetTopWindow(nullptr); wnd; wnd = ::GetNextWindow(wnd, GW_HWNDNEXT)) {
            wchar_t name[64] = {};
            ::GetClassNameW(wnd, name, 64);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(wnd, &pid);
            // The process check skips a window of the same class in another running test program.
            // The rfind call with position 0 is a prefix test, so a class name with something
            // appended also matches.
            if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(wnd) &&
                std::wstring(name).rfind(className, 0) == 0) {
                // Stopped before the handler runs, so that messages processed inside the handler
                // cannot start it a second time.
                t.SetEnabled(false);
                act(wnd);
                return;
            }
        }
    };
    timer->SetEnabled(true);
}

TTimeZoneForm* Form(HWND wnd) {
    // Gives null when the window object is of another class.
    return dynamic_cast<TTimeZoneForm*>(win::TWindow::FromHandle(wnd));
}

TEST_F(TimeZoneDialog, ShowReportsOkCancelAndTheCloseBoxAndSetsTheClockEachTime) {
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        bool want;
    } cases[] = {
        {"OK", [](HWND w) { Form(w)->OkBtn().Click(); }, true},
        {"Cancel", [](HWND w) { Form(w)->CancelBtn().Click(); }, false},
        {"close box", [](HWND w) { ::PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
    };
    for (const auto& c : cases) {
        int clockSets = 0;
        HWND shown = nullptr;
        // Armed first, because the dialog call below blocks until the form closes. The references
        // to shown and c stay valid, as that call ends within the same iteration.
        WhenShown(L"TTimeZoneForm", [&](HWND w) {
            shown = w;
            c.act(w);
        });
        EXPECT_EQ(ShowTimeZoneDialog([&] { ++clockSets; }), c.want) << c.name;
        // Without this check the next one would pass even if the handler had never run, since
        // IsWindow is false for a null handle.
        EXPECT_NE(shown, nullptr) << c.name;
        EXPECT_FALSE(::IsWindow(shown)) << c.name;  // freed
        EXPECT_EQ(clockSets, 2) << c.name;          // applied at filling, then set to now at the end
        EXPECT_EQ(FromSystemZone(CurrentSystemZone()), FromSystemZone(saved_)) << c.name;
    }
}

// Started twice by CTest with TZ set, and the zone Wine then reports expected.
using TimeZoneDialogCurrent = ZoneGuard;

TEST_F(TimeZoneDialogCurrent, SelectsTheZoneOfTheProcess) {
    const char* expected = std::getenv("TAVORIN_EXPECT_ZONE");
    if (!expected)
        GTEST_SKIP() << "run by the win_timezones_current_* tests with TZ set";
    TTimeZoneForm form;
    const int row = form.ListTZ().ItemIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(win::WideToUtf8(form.ListTZ().ItemText(row, 1)), expected)
        << "Wine reports " << win::WideToUtf8(CurrentSystemZone().StandardName);
    TZoneInfo current = FromSystemZone(CurrentSystemZone());
    // The form's zones are already normalised, so the system's zone must be too before the biases
    // are compared.
    NormalizeZone(current);
    const TZoneInfo& selected = form.ZoneInfos()[static_cast<std::size_t>(row)].info;
    EXPECT_EQ(selected.bias, current.bias);
    EXPECT_EQ(selected.standardBias, current.standardBias);
    EXPECT_EQ(selected.daylightBias, current.daylightBias);
}

class WorldMap : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<TWorldMapForm>();
        form_->Show();
        PumpUntil([&] { return ::IsWindowVisible(form_->Handle()) != FALSE; }, 5000);
        ::GetCursorPos(&savedCursor_);
    }
    void TearDown() override {
        ::SetCursorPos(savedCursor_.x, savedCursor_.y);
        form_.reset();
    }
    TMapScrollBox& Box() { return form_->ScrollBox(); }

    // Presses the button at a client point, moves the cursor by (dx, dy) and releases.
    void Drag(UINT down, UINT up, int dx, int dy) {
        // Moves the real cursor along with the messages, so the screen position and the message
        // coordinates agree. The messages are sent, not posted, so they have been handled when
        // this returns. Starting at 200 keeps the coordinates positive for moves of -50.
        POINT p{200, 200};
        ::ClientToScreen(Box().Handle(), &p);
        ::SetCursorPos(p.x, p.y);
        ::SendMessageW(Box().Handle(), down, down == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(200, 200));
        ::SetCursorPos(p.x + dx, p.y + dy);
        ::SendMessageW(Box().Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200 + dx, 200 + dy));
        ::SendMessageW(Box().Handle(), up, 0, MAKELPARAM(200 + dx, 200 + dy));
    }

    std::unique_ptr<TWorldMapForm> form_;
    POINT savedCursor_{};
};

TEST_F(WorldMap, OpensMaximisedWithThePictureAndTheMoveCursor) {
    EXPECT_EQ(form_->Caption(), L"Time Zones");
    EXPECT_TRUE(::IsZoomed(form_->Handle()));
    EXPECT_EQ(Box().PictureSize().cx, 3096);
    EXPECT_EQ(Box().PictureSize().cy, 1649);
    EXPECT_EQ(Box().Width(), form_->ClientWidth());
    EXPECT_EQ(Box().Height(), form_->ClientHeight());
    // Above zero only while the picture is larger than the client area. The drag tests need this
    // room to scroll.
    EXPECT_GT(Box().MaxPosition(0), 0);
    EXPECT_GT(Box().MaxPosition(1), 0);
    EXPECT_EQ(Box().Cursor(), crMoveCursor);
    HCURSOR cursor = win::Screen().Cursor(crMoveCursor);
    EXPECT_NE(cursor, win::Screen().Cursor(win::crArrow));
    EXPECT_NE(cursor, nullptr);
    // The picture is drawn: the top strip's background is near-white, the map below is coloured.
    ::RedrawWindow(Box().Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The redraw above paints before it returns, so the pixel can be read at once. The box has not
    // been scrolled, so client point (2, 5) lies in the picture's top left corner.
    HDC dc = ::GetDC(Box().Handle());
    COLORREF strip = ::GetPixel(dc, 2, 5);
    ::ReleaseDC(Box().Handle(), dc);
    EXPECT_GT(GetRValue(strip), 230);
    EXPECT_GT(GetGValue(strip), 230);
}

TEST_F(WorldMap, DraggingMovesThePictureWithTheHandAndStopsAtTheEdges) {
    // Asked from the box, since the limits depend on the size of the maximised window.
    const int maxH = Box().MaxPosition(0), maxV = Box().MaxPosition(1);
    struct Case {
        // The wanted position is the start minus the movement, held between 0 and the maximum: 500
        // - 50 = 450 and 100 - 30 = 70, while 20 - 50 = -30 becomes 0.
        int startH, startV, dx, dy, wantH, wantV;
    } cases[] = {
        {500, 100, 50, 0, 450, 100},         // right: the picture follows, showing more of the west
        {500, 100, -50, 30, 550, 70},        // left and down
        {20, 10, 50, 50, 0, 0},              // stops at the top left
        {maxH, maxV, -50, -50, maxH, maxV},  // and at the bottom right
    };
    for (const auto& c : cases) {
        Box().SetHorzPosition(c.startH);
        Box().SetVertPosition(c.startV);
        Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, c.dx, c.dy);
        EXPECT_EQ(Box().HorzPosition(), c.wantH) << c.startH << "," << c.dx;
        EXPECT_EQ(Box().VertPosition(), c.wantV) << c.startV << "," << c.dy;
        EXPECT_FALSE(Box().Dragging());
    }
}

TEST_F(WorldMap, OtherButtonsDoNotDragAndAnyReleaseEndsTheDrag) {
    Box().SetHorzPosition(500);
    // Drag sends its move message with MK_LBUTTON even here, so the position holds only if the box
    // goes by the button that was pressed, not by that flag.
    Drag(WM_RBUTTONDOWN, WM_RBUTTONUP, 50, 0);
    EXPECT_EQ(Box().HorzPosition(), 500);

    POINT p{100, 100};
    ::ClientToScreen(Box().Handle(), &p);
    ::SetCursorPos(p.x, p.y);
    ::SendMessageW(Box().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    EXPECT_TRUE(Box().Dragging());
    ::SendMessageW(Box().Handle(), WM_MBUTTONUP, 0, MAKELPARAM(100, 100));
    // The left button was never released; letting go of the middle one has to be enough. If the
    // drag were still on, the move below would take the position from 500 to 450.
    EXPECT_FALSE(Box().Dragging());
    ::SetCursorPos(p.x + 50, p.y);
    ::SendMessageW(Box().Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
    EXPECT_EQ(Box().HorzPosition(), 500);
}

TEST_F(WorldMap, ScrollBarsTrackTheThumb) {
    SCROLLINFO si{sizeof(si), SIF_ALL};
    ::GetScrollInfo(Box().Handle(), SB_HORZ, &si);
    // The range is inclusive and starts at 0, so a picture 3096 pixels wide ends at 3095.
    EXPECT_EQ(si.nMax, 3095);
    EXPECT_EQ(static_cast<int>(si.nPage), Box().ClientWidth());
    ::SendMessageW(Box().Handle(), WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    // One page is one client width, counted from position 0 and cut off at the end: with a width
    // of 1600 and a maximum of 1496 it stops at 1496.
    EXPECT_EQ(Box().HorzPosition(), std::min(Box().ClientWidth(), Box().MaxPosition(0)));
    ::SendMessageW(Box().Handle(), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(Box().VertPosition(), Box().MaxPosition(1));
    ::GetScrollInfo(Box().Handle(), SB_VERT, &si);
    // Reads the bar itself again, as its thumb must follow the position that the box reports.
    EXPECT_EQ(si.nPos, Box().MaxPosition(1));
}

TEST(WorldMapWindow, EscapeClosesTheModalWindowAndFreesIt) {
    HWND shown = nullptr;
    WhenShown(L"TWorldMapForm", [&](HWND w) {
        shown = w;
        // A failed assertion here leaves only the handler, so no Escape is posted. The key,
        // character 27, goes to the scroll box, not to the form, so the form has to close on a key
        // its child receives.
        ASSERT_NE(OpenWorldMap(), nullptr);
        ::PostMessageW(OpenWorldMap()->ScrollBox().Handle(), WM_CHAR, 27, 0);
    });
    ShowWorldMap();
    EXPECT_NE(shown, nullptr);
    EXPECT_FALSE(::IsWindow(shown));
    // Once the window is freed, the accessor must give null again rather than a stale pointer.
    EXPECT_EQ(OpenWorldMap(), nullptr);
}

}  // namespace
}  // namespace tavorin
