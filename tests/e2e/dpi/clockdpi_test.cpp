// The real clock on displays of 96, 144 and 192 DPI. Wine reads the DPI from HKCU\Control Panel\Desktop, value
// LogPixels, when a program starts; the test sets it (and the clock's "ScaleWithDisplay" choice) before each start
// and puts both back afterwards. With scaling on the window is the style's size x DPI / 96 and its outline region
// scaled with it; off, the style's size at any DPI; the settings dialog's check box switches at once.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "clockcopy.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"
#include "settings/userchoices.h"

using namespace tavorin::e2e;

namespace {

// A DWORD value set for the test's time; the earlier value (or its absence) comes back at the end.
class TRegistryDword {
  public:
    TRegistryDword(const wchar_t* key, const wchar_t* name, DWORD value) : key_(key), name_(name) {
        DWORD old = 0, size = sizeof(old), type = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, &type, &old, &size) == ERROR_SUCCESS)
            old_ = old;
        Set(value);
    }
    ~TRegistryDword() {
        if (old_) {
            Set(*old_);
        } else if (HKEY k; ::RegOpenKeyExW(HKEY_CURRENT_USER, key_, 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS) {
            ::RegDeleteValueW(k, name_);
            ::RegCloseKey(k);
        }
    }
    TRegistryDword(const TRegistryDword&) = delete;
    TRegistryDword& operator=(const TRegistryDword&) = delete;

    void Set(DWORD value) {
        HKEY k = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, key_, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) !=
            ERROR_SUCCESS)
            return;
        ::RegSetValueExW(k, name_, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        ::RegCloseKey(k);
    }

  private:
    const wchar_t* key_;
    const wchar_t* name_;
    std::optional<DWORD> old_;
};

std::optional<DWORD> ReadChoice(const wchar_t* name) {
    DWORD value = 0, size = sizeof(value);
    if (::RegGetValueW(HKEY_CURRENT_USER, tavorin::win::kUserChoicesKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                       &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

struct TRegionShape {
    RECT Box{};
    long long Area = 0;
};

// A window's region (of another process: regions live in the window server): bounding box and pixel count.
std::optional<TRegionShape> WindowRegion(HWND window) {
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    std::optional<TRegionShape> shape;
    if (::GetWindowRgn(window, region) != ERROR) {
        shape.emplace();
        ::GetRgnBox(region, &shape->Box);
        const DWORD size = ::GetRegionData(region, 0, nullptr);
        std::vector<unsigned char> buffer(size);
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        if (size && ::GetRegionData(region, size, data)) {
            const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
            for (DWORD i = 0; i < data->rdh.nCount; ++i)
                shape->Area += static_cast<long long>(r[i].right - r[i].left) * (r[i].bottom - r[i].top);
        }
    }
    ::DeleteObject(region);
    return shape;
}

SIZE SizeOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

bool SizeIs(HWND window, int side) {
    const SIZE s = SizeOf(window);
    return s.cx == side && s.cy == side;
}

BOOL CALLBACK CollectWindow(HWND wnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
    return TRUE;
}

HWND ChildWithText(HWND root, const wchar_t* text) {
    std::vector<HWND> all;
    ::EnumChildWindows(root, &CollectWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND wnd : all) {
        wchar_t buffer[128] = L"";
        ::SendMessageW(wnd, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(buffer));
        if (std::wstring(buffer) == text)
            return wnd;
    }
    return nullptr;
}

// A clock started on a display of the given DPI with the given choice, and what it shows.
struct TClockAt {
    TRegistryDword logPixels;
    TRegistryDword scale;
    BlockView block;
    ClockCopy clock{L""};
    HWND face = nullptr;

    TClockAt(int dpi, bool scaling)
        : logPixels(L"Control Panel\\Desktop", L"LogPixels", static_cast<DWORD>(dpi)),
          scale(tavorin::win::kUserChoicesKey, tavorin::win::kScaleWithDisplayValue, scaling ? 1 : 0) {}

    bool Start() {
        if (!block.Valid() || !clock.WaitRunning(block))
            return false;
        face = ::FindWindowExW(clock.main, nullptr, L"TClock", nullptr);
        return face != nullptr;
    }
    ~TClockAt() {
        if (clock.Started())
            clock.Quit();
    }
};

class ClockAtDpi : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(NoClockLeft()) << "a clock from an earlier test still runs";
        RemoveClockSettings();
    }
    void TearDown() override { RemoveClockSettings(); }
};

TEST_F(ClockAtDpi, WithScalingTheWindowAndItsOutlineGrowWithTheDisplayWithoutTheyKeepTheStylesSize) {
    struct Case {
        int dpi;
        bool scaling;
        int side;  // the built-in style is 301 x 301
    };
    const Case cases[] = {{96, true, 301}, {144, true, 452}, {192, true, 602}, {192, false, 301}};
    std::optional<TRegionShape> at96;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, scaling " << (c.scaling ? "on" : "off"));
        TClockAt run(c.dpi, c.scaling);
        ASSERT_TRUE(run.Start()) << "the clock runs";
        EXPECT_TRUE(WaitUntil([&] { return SizeIs(run.clock.main, c.side) && SizeIs(run.face, c.side); }, 10000))
            << "the window is " << SizeOf(run.clock.main).cx << " x " << SizeOf(run.clock.main).cy
            << ", its clock " << SizeOf(run.face).cx << " x " << SizeOf(run.face).cy;
        // The main window shows its children's regions only, so the outline is what the desktop sees. The main
        // window's region follows the clock's a moment later (the size above can be right from the start).
        std::optional<TRegionShape> outline, shown;
        WaitUntil(
            [&] {
                outline = WindowRegion(run.face);
                shown = WindowRegion(run.clock.main);
                return outline && shown && shown->Area == outline->Area;
            },
            10000);
        ASSERT_TRUE(outline) << "the clock is cut to its outline";
        ASSERT_TRUE(shown) << "the main window is cut to it too";
        EXPECT_EQ(shown->Area, outline->Area);
        if (!at96) {
            at96 = outline;
            continue;
        }
        // The 96-DPI outline times side / 301: its box within a pixel, its area within 2 %.
        const double f = c.side / 301.0;
        EXPECT_NEAR(outline->Box.left, at96->Box.left * f, 1.5);
        EXPECT_NEAR(outline->Box.top, at96->Box.top * f, 1.5);
        EXPECT_NEAR(outline->Box.right, at96->Box.right * f, 1.5);
        EXPECT_NEAR(outline->Box.bottom, at96->Box.bottom * f, 1.5);
        EXPECT_NEAR(static_cast<double>(outline->Area), at96->Area * f * f, at96->Area * f * f * 0.02);
    }
}

TEST_F(ClockAtDpi, TheSettingsCheckBoxSwitchesScalingWhenTheDialogClosesAndRemembersIt) {
    TClockAt run(192, true);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(WaitUntil([&] { return SizeIs(run.face, 602); }, 10000));
    // The dialog comes up as the system's screen-saver settings ask for it: a later start with "/SCRSAVECFG".
    ClockCopy request(L"/SCRSAVECFG");
    ASSERT_EQ(request.WaitEnd(), 0);
    HWND dialog = WaitForWindow(run.clock.Pid(), L"TOptionsForm", L"Settings", kClockTimeout);
    ASSERT_NE(dialog, nullptr);
    HWND check = ChildWithText(dialog, L"Scale w&ith display");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }, kClockTimeout))
        << "on, as stored";
    ::PostMessageW(check, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(check, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }, kClockTimeout));
    EXPECT_TRUE(SizeIs(run.face, 602)) << "nothing changes before the dialog closes";
    HWND close = ChildWithText(dialog, L"C&lose");
    ASSERT_NE(close, nullptr);
    ::PostMessageW(close, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, kClockTimeout));
    EXPECT_TRUE(WaitUntil([&] { return SizeIs(run.clock.main, 301) && SizeIs(run.face, 301); }, 10000))
        << "the clock is back at the style's size";
    EXPECT_EQ(ReadChoice(tavorin::win::kScaleWithDisplayValue), std::optional<DWORD>(0));
}

}  // namespace
