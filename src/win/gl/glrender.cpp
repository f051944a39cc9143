// Pixel format, palette, context creation, activation nesting and the ordered tear-down of a render window.
#include "gl/glrender.h"

#include <cstddef>
#include <cstring>

#include "gl/opengl.h"

namespace tavorin::win {

namespace {

BYTE PaletteChannel(int index, int shift, int bits) {
    const int mask = (1 << bits) - 1;
    if (mask <= 0)
        return 0;
    return static_cast<BYTE>(((index >> shift) & mask) * 255 / mask);
}

// Software drivers that run on the C library's heap (llvmpipe under Wine) bin every frame's triangles into
// blocks they take from the heap and free at the frame's end; the library hands the top of the heap back to the
// system as soon as more than a small amount lies free there, so every frame faulted those pages in again. A
// large block, freed once, raises that amount well above what a frame of ours takes. A real driver just makes and
// frees one texture.
void SettleDriverHeap() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // 2 MB: above the library's starting threshold and below the largest it adopts on 32-bit systems.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

PIXELFORMATDESCRIPTOR RequestedPixelFormat() {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SWAP_COPY;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

std::vector<PALETTEENTRY> PaletteEntriesFor(const PIXELFORMATDESCRIPTOR& f) {
    std::vector<PALETTEENTRY> entries;
    if (f.cColorBits == 0 || f.cColorBits > 8)
        return entries;
    entries.resize(std::size_t{1} << f.cColorBits);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        entries[i].peRed = PaletteChannel(index, f.cRedShift, f.cRedBits);
        entries[i].peGreen = PaletteChannel(index, f.cGreenShift, f.cGreenBits);
        entries[i].peBlue = PaletteChannel(index, f.cBlueShift, f.cBlueBits);
        entries[i].peFlags = 0;
    }
    return entries;
}

TGLRenderWindow::TGLRenderWindow(HWND wnd, HWND presentTo) : FWnd(wnd), FPresentTo(presentTo) {
    FDC = ::GetDC(wnd);
    RECT r{};
    ::GetWindowRect(wnd ? wnd : ::GetDesktopWindow(), &r);
    FWidth = r.right - r.left;
    FHeight = r.bottom - r.top;

    PIXELFORMATDESCRIPTOR pfd = RequestedPixelFormat();
    const int format = ::ChoosePixelFormat(FDC, &pfd);
    // A window takes a pixel format once; a recreated context finds it already set.
    if (format != ::GetPixelFormat(FDC))
        ::SetPixelFormat(FDC, format, &pfd);
    PIXELFORMATDESCRIPTOR chosen{};
    ::DescribePixelFormat(FDC, format, sizeof(chosen), &chosen);
    if (chosen.dwFlags & PFD_NEED_PALETTE) {
        const std::vector<PALETTEENTRY> entries = PaletteEntriesFor(chosen);
        if (!entries.empty()) {
            std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
            auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
            palette->palVersion = 0x300;
            palette->palNumEntries = static_cast<WORD>(entries.size());
            // palPalEntry is declared with one element; the block holds them all.
            std::memcpy(block.data() + offsetof(LOGPALETTE, palPalEntry), entries.data(),
                        entries.size() * sizeof(PALETTEENTRY));
            FPalette = ::CreatePalette(palette);
            FOldPalette = ::SelectPalette(FDC, FPalette, FALSE);
            ::RealizePalette(FDC);
        }
    }
    FRC = wglCreateContext(FDC);
    MakeCurrent();
    SettleDriverHeap();

    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, FWidth, FHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TGLRenderWindow::~TGLRenderWindow() {
    // Only our own context is released: another one current on this thread (the screen saver's) stays current.
    if (FRC && wglGetCurrentContext() == FRC)
        wglMakeCurrent(FDC, nullptr);
    if (FRC)
        wglDeleteContext(FRC);
    if (FPalette) {
        ::SelectPalette(FDC, FOldPalette, TRUE);
        ::RealizePalette(FDC);
        ::DeleteObject(FPalette);
    }
    ::ReleaseDC(FWnd, FDC);
    // A null window would invalidate every window on the desktop.
    if (PresentWindow())
        ::InvalidateRect(PresentWindow(), nullptr, TRUE);
}

void TGLRenderWindow::MakeCurrent() {
    wglMakeCurrent(FDC, FRC);
}

void TGLRenderWindow::Activate() {
    if (FSavedDC || FSavedRC)
        Deactivate();
    FSavedDC = wglGetCurrentDC();
    FSavedRC = wglGetCurrentContext();
    MakeCurrent();
}

void TGLRenderWindow::Deactivate() {
    wglMakeCurrent(FSavedDC, FSavedRC);
    FSavedDC = nullptr;
    FSavedRC = nullptr;
}

void TGLRenderWindow::StayCurrent() {
    FSavedDC = nullptr;
    FSavedRC = nullptr;
}

void TGLRenderWindow::SwapBuffers() {
    MakeCurrent();
    glFinish();
    if (FPresentTo) {
        // The surface is never shown: its own swap would only send the frame to a window nobody sees. The
        // next frame is drawn over this one in the same back buffer.
        CopyFrameToPresentWindow();
        return;
    }
    ::SwapBuffers(FDC);
}

void TGLRenderWindow::CopyFrameToPresentWindow() {
    if (FWidth <= 0 || FHeight <= 0)
        return;
    FFrame.resize(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight));
    // Tightly packed rows whatever the callers left in the pixel-store state.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, FWidth, FHeight, GL_BGRA_EXT, GL_UNSIGNED_BYTE, FFrame.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPopClientAttrib();
    CopyPixelsToPresentWindow(FFrame.data());
}

void TGLRenderWindow::PresentPixels(const DWORD* pixels) {
    if (FPresentTo && FWidth > 0 && FHeight > 0)
        CopyPixelsToPresentWindow(pixels);
}

void TGLRenderWindow::CopyPixelsToPresentWindow(const DWORD* pixels) {
    // Bottom-up rows, as OpenGL reads them.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = FHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = FPresentDC ? FPresentDC : ::GetDC(FPresentTo);
    if (!dc)
        return;
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(FWidth), static_cast<DWORD>(FHeight), 0, 0, 0,
                        static_cast<UINT>(FHeight), pixels, &info, DIB_RGB_COLORS);
    if (dc != FPresentDC)
        ::ReleaseDC(FPresentTo, dc);
}

}  // namespace tavorin::win
