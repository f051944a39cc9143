// The saver's preview: the garden picture drawn once by tools/make-saver-preview.sh, shrunk by a box filter to the
// size of the window Windows gives, as that window's child.
#include "preview.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "app.h"
#include "base/text.h"
#include "handles.h"
#include "pictures/boxscale.h"
#include "strings.h"
#include "window.h"

namespace tavorin::quillabee {

namespace {

// How often the preview looks whether its host is still there. Windows destroys the child with its host, but a
// host in a hung or killed process may leave it behind; the poll ends the launcher then too.
constexpr UINT kHostPollMs = 250;
constexpr UINT_PTR kHostPollTimer = 1;
// Any monitor of the settings dialog is far smaller; a larger host (a whole screen named by mistake) gets no
// picture rather than a bitmap of hundreds of megabytes.
constexpr std::int64_t kMaxPreviewPixels = 4096 * 4096;

// The embedded picture as RGBA rows from the top; empty when it cannot be read.
TRGBAImage EmbeddedPicture() {
    win::UniqueBitmap bitmap(static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), L"GARDEN_PREVIEW", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!bitmap || !::GetObjectW(bitmap.get(), sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0 ||
        info.bmWidth > 4096 || info.bmHeight > 4096)
        return {};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -info.bmHeight;  // rows from the top
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    TRGBAImage picture = TRGBAImage::Create(info.bmWidth, info.bmHeight);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap.get(), 0, static_cast<UINT>(info.bmHeight), picture.Pixels.data(),
                                 &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != info.bmHeight)
        return {};
    // GDI gives blue, green, red and an unused byte.
    for (std::size_t i = 0; i + 3 < picture.Pixels.size(); i += 4) {
        std::swap(picture.Pixels[i], picture.Pixels[i + 2]);
        picture.Pixels[i + 3] = 255;
    }
    return picture;
}

// The picture shrunk to fit width x height, keeping its shape, on black (the garden's own background), as a
// bitmap ready to copy; null when there is nothing to show.
win::UniqueBitmap PreviewBitmap(int width, int height) {
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > kMaxPreviewPixels)
        return {};
    const TRGBAImage picture = EmbeddedPicture();
    const TFitRect place = FitKeepingAspect(picture.Width, picture.Height, width, height);
    if (place.Width <= 0 || place.Height <= 0)
        return {};
    const TRGBAImage scaled = ScaleBox(picture, place.Width, place.Height);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    win::UniqueBitmap bitmap(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return {};
    auto* target = static_cast<std::uint8_t*>(bits);  // zeroed: black
    for (std::int32_t y = 0; y < scaled.Height; ++y) {
        const std::uint8_t* from = scaled.Row(y);
        std::uint8_t* to = target + (static_cast<std::size_t>(place.Top + y) * width + place.Left) * 4;
        for (std::int32_t x = 0; x < scaled.Width; ++x, from += 4, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    ::GdiFlush();
    return bitmap;
}

}  // namespace

TPreviewWindow::TPreviewWindow(HWND host) : host_(host) {}

TPreviewWindow::~TPreviewWindow() {
    DestroyHandle();
}

void TPreviewWindow::Create() {
    RECT client{};
    ::GetClientRect(host_, &client);
    width_ = client.right;
    height_ = client.bottom;
    try {
        picture_ = PreviewBitmap(width_, height_);
    } catch (const std::exception&) {
        // Without a picture the preview shows black, like that of any saver without one.
    }
    win::WindowParams params;
    params.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    // Its creation must not wait on a host whose process does not answer.
    params.exStyle = WS_EX_NOPARENTNOTIFY;
    params.x = 0;
    params.y = 0;
    params.width = width_;
    params.height = height_;
    params.parent = host_;
    CreateHandle({.name = L"QuillabeePreview", .background = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))},
                 params);
    ::SetTimer(Handle(), kHostPollTimer, kHostPollMs, nullptr);
}

LRESULT TPreviewWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(Handle(), &ps);
            Paint(dc);
            ::EndPaint(Handle(), &ps);
            return 0;
        }
        case WM_TIMER:
            if (wp == kHostPollTimer && !::IsWindow(host_))
                DestroyHandle();
            return 0;
        case WM_DESTROY:
            ::KillTimer(Handle(), kHostPollTimer);
            ::PostQuitMessage(0);
            return 0;
    }
    return DefaultHandler(msg, wp, lp);
}

void TPreviewWindow::Paint(HDC dc) {
    if (!picture_) {
        RECT all{0, 0, width_, height_};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        return;
    }
    win::UniqueMemoryDc memory(::CreateCompatibleDC(dc));
    HGDIOBJ old = ::SelectObject(memory.get(), picture_.get());
    ::BitBlt(dc, 0, 0, width_, height_, memory.get(), 0, 0, SRCCOPY);
    ::SelectObject(memory.get(), old);
}

bool PreviewSwitch(const std::vector<std::wstring>& params, HWND& host) {
    if (params.size() != 2 || !(SameText(win::ToU16(params[0]), u"/p") || SameText(win::ToU16(params[0]), u"-p")))
        return false;
    host = nullptr;
    const std::wstring& number = params[1];
    if (number.empty() || number.size() > 20)
        return true;
    std::uint64_t value = 0;
    for (wchar_t c : number) {
        if (c < L'0' || c > L'9')
            return true;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - L'0');
        if (value > (UINTPTR_MAX - digit) / 10)
            return true;
        value = value * 10 + digit;
    }
    host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
    return true;
}

void RunPreview(HWND host) {
    if (!host || !::IsWindow(host))
        return;
    // An error ends the preview silently: the settings dialog shows black then, as for a saver without one.
    win::Application().OnException = [](std::exception_ptr) { ::PostQuitMessage(0); };
    TPreviewWindow preview(host);
    try {
        preview.Create();  // fails when the host went away meanwhile
    } catch (const std::exception&) {
        return;
    }
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

}  // namespace tavorin::quillabee
