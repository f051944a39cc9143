// The default style on a real window: the picture drawn by the picture holder, the window cut to the nine-lobed
// outline, read back from the screen (and kept as a screenshot when TAVORIN_SCREENSHOTS names a folder).
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "clock/region.h"
#include "clock/stylefile.h"
#include "handles.h"
#include "pictures/gdicanvas.h"
#include "pictures/gdipictures.h"
#include "pictures/pngcodec.h"
#include "win/pump.h"

namespace tavorin::win {
namespace {

constexpr COLORREF kBackground = RGB(255, 0, 255);
TClockStyle* gStyle = nullptr;

LRESULT CALLBACK FaceProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND: {
            RECT all;
            ::GetClientRect(wnd, &all);
            UniqueBrush brush(::CreateSolidBrush(kBackground));
            ::FillRect(reinterpret_cast<HDC>(wp), &all, brush.get());
            return 1;
        }
        case WM_PAINT: {
            PaintDc dc(wnd);
            THdcCanvas canvas(dc.get());
            // The picture is anchored at the window's bottom-left corner.
            gStyle->Picture().Draw(canvas, 0, gStyle->Height() - gStyle->Picture().Height());
            return 0;
        }
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

TRGBAImage GrabScreen(int left, int top, int width, int height) {
    std::uint8_t* bits = nullptr;
    UniqueBitmap bitmap = CreateDibSection32(width, height, &bits);
    UniqueMemoryDc memory(::CreateCompatibleDC(nullptr));
    {
        SelectGuard select(memory.get(), bitmap.get());
        WindowDc screen(nullptr);
        ::BitBlt(memory.get(), 0, 0, width, height, screen.get(), left, top, SRCCOPY);
    }
    return ImageFromDibSection(bits, width, height);
}

bool IsBackground(const std::uint8_t* p) {
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

void SaveScreenshot(const TRGBAImage& image, const char* name) {
    const char* folder = std::getenv("TAVORIN_SCREENSHOTS");
    if (!folder || !*folder)
        return;
    std::string path = std::string(folder) + "/" + name;
    if (path[0] == '/')
        path = "Z:" + path;
    const std::vector<std::uint8_t> png = EncodePng(image);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

TEST(WindowFace, DefaultStyleShowsItsPictureCutToTheNineLobes) {
    TClockStyle style;
    LoadDefaultStyle(style);
    gStyle = &style;
    WNDCLASSW cls{};
    cls.lpfnWndProc = FaceProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"TavorinFaceTest";
    ::RegisterClassW(&cls);
    constexpr int kLeft = 120, kTop = 90;
    UniqueWindow window(::CreateWindowExW(WS_EX_TOPMOST, L"TavorinFaceTest", L"", WS_POPUP, kLeft, kTop, style.Width(),
                                          style.Height(), nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(window);
    ApplyOutline(window.get(), style.Outline());
    ::ShowWindow(window.get(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window.get());
    test::PumpMessagesFor(400);
    const TRGBAImage shown = GrabScreen(kLeft, kTop, style.Width(), style.Height());
    SaveScreenshot(shown, "default-face.png");

    const TRGBAImage& picture = *style.Picture().Picture().Graphic()->Pixels();
    for (const auto& [x, y] : {std::pair{150, 150}, std::pair{150, 40}, std::pair{60, 150}, std::pair{230, 230}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        ASSERT_EQ(picture.At(x, y)[3], 255);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown.At(x, y)[c], picture.At(x, y)[c], 2);
    }
    // Outside the lobes the window is cut away: its background never shows there, and hardly anywhere inside.
    int background = 0;
    for (int y = 0; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x)
            background += IsBackground(shown.At(x, y));
    EXPECT_FALSE(IsBackground(shown.At(3, 3)));
    EXPECT_FALSE(IsBackground(shown.At(150, 297)));
    EXPECT_LT(background, 40) << "pixels where the window shows between outline and picture edge";

    // Without the outline the same window shows its corners: the grab really sees the window.
    ApplyOutline(window.get(), TPolyPolygonRgn{});
    test::PumpMessagesFor(300);
    const TRGBAImage whole = GrabScreen(kLeft, kTop, style.Width(), style.Height());
    EXPECT_TRUE(IsBackground(whole.At(3, 3)));
    gStyle = nullptr;
}

}  // namespace
}  // namespace tavorin::win
